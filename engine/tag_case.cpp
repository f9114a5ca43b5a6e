#include "tag_case.h"

#include "text.h"

namespace sapwick {

namespace {

struct Range {
    std::size_t begin = std::string_view::npos;
    std::size_t end = std::string_view::npos;
    bool Contains(std::size_t i) const {
        return begin != std::string_view::npos && i >= begin && i < end;
    }
};

// The value that follows the first occurrence of attribute (which ends with "=").
Range ValueRange(std::string_view tag, std::string_view attribute) {
    Range range;
    const std::size_t at = FindIgnoringCase(tag, attribute);
    if (at == std::string_view::npos) return range;
    range.begin = at + attribute.size();
    std::size_t end;
    if (range.begin < tag.size() && (tag[range.begin] == '"' || tag[range.begin] == '\'')) {
        end = tag.find(tag[range.begin], range.begin + 1);
        end = end == std::string_view::npos ? tag.size() : end + 1;
    } else {
        end = tag.find_first_of(" >", range.begin);
        if (end == std::string_view::npos) end = tag.size();
    }
    range.end = end;
    return range;
}

}  // namespace

void LowerTagInto(std::string_view tag, std::string& out) {
    out.assign(tag);
    const Range src = ValueRange(tag, "src=");
    const Range href = ValueRange(tag, "href=");
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] >= 'A' && out[i] <= 'Z' && !src.Contains(i) && !href.Contains(i)) out[i] += 32;
    }
}

std::string LowerTag(std::string_view tag) {
    std::string out;
    LowerTagInto(tag, out);
    return out;
}

bool IsImageTag(std::string_view tag) {
    return FindIgnoringCase(tag.substr(0, 4), "<img") == 0;
}

}  // namespace sapwick
