#include "tag_case.h"

#include "text.h"

namespace sapwick {

namespace {

struct Range {
    std::size_t begin = std::string_view::npos;
    std::size_t end = std::string_view::npos;
    bool Found() const { return begin != std::string_view::npos; }
};

// The value that starts at begin: through the closing quote when it opens with one, else up to
// the next blank or ">".
Range ValueFrom(std::string_view tag, std::size_t begin) {
    std::size_t end;
    if (begin < tag.size() && (tag[begin] == '"' || tag[begin] == '\'')) {
        end = tag.find(tag[begin], begin + 1);
        end = end == std::string_view::npos ? tag.size() : end + 1;
    } else {
        end = tag.find_first_of(" >", begin);
        if (end == std::string_view::npos) end = tag.size();
    }
    return {begin, end};
}

// True when the bytes before position equal name, ignoring A-Z case.
bool NameEndsAt(std::string_view tag, std::size_t position, std::string_view name) {
    if (position < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (AsciiLowerChar(tag[position - name.size() + i]) != name[i]) return false;
    }
    return true;
}

}  // namespace

void LowerTagInto(std::string_view tag, std::string& out) {
    // The first "src=" and the first "href=" each end at an "=", and tags hold few of them.
    Range src;
    Range href;
    for (std::size_t equals = tag.find('=');
         equals != std::string_view::npos && !(src.Found() && href.Found());
         equals = tag.find('=', equals + 1)) {
        if (!src.Found() && NameEndsAt(tag, equals, "src")) src = ValueFrom(tag, equals + 1);
        if (!href.Found() && NameEndsAt(tag, equals, "href")) href = ValueFrom(tag, equals + 1);
    }
    out.assign(tag);
    AsciiLowerInPlace(out.data(), out.size());
    if (src.Found()) tag.copy(out.data() + src.begin, src.end - src.begin, src.begin);
    if (href.Found()) tag.copy(out.data() + href.begin, href.end - href.begin, href.begin);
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
