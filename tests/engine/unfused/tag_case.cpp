#include "tag_case.h"

#include <algorithm>

#include "text.h"

namespace sapwick::unfused {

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

// The attributes whose first value keeps its case; a target name counts only after a blank, so
// that "o:spid=" is no "id=".
struct KeptValue {
    std::string_view name;
    bool afterBlank;
};
constexpr KeptValue kKeptValues[] = {{"src", false}, {"href", false}, {"name", true}, {"id", true}};

}  // namespace

void LowerTagInPlace(std::span<char> tag) {
    const std::string_view text(tag.data(), tag.size());
    // Every attribute whose value is kept ends at an "=", and tags hold few of them.
    Range kept[std::size(kKeptValues)];
    std::size_t missing = std::size(kKeptValues);
    for (std::size_t equals = text.find('='); equals != std::string_view::npos && missing > 0;
         equals = text.find('=', equals + 1)) {
        for (std::size_t i = 0; i < std::size(kKeptValues); ++i) {
            const KeptValue& value = kKeptValues[i];
            if (kept[i].Found() || !NameEndsAt(text, equals, value.name)) continue;
            const std::size_t nameStart = equals - value.name.size();
            if (value.afterBlank && (nameStart == 0 || text[nameStart - 1] != ' ')) continue;
            kept[i] = ValueFrom(text, equals + 1);
            --missing;
        }
    }
    if (missing == std::size(kKeptValues)) {
        AsciiLowerInPlace(tag.data(), tag.size());
        return;
    }
    // Lowered around the kept values, which may overlap one another.
    std::sort(std::begin(kept), std::end(kept),
              [](const Range& a, const Range& b) { return a.begin < b.begin; });
    std::size_t from = 0;
    for (const Range& range : kept) {
        if (!range.Found()) break;
        if (range.begin > from) AsciiLowerInPlace(tag.data() + from, range.begin - from);
        from = std::max(from, range.end);
    }
    if (from < tag.size()) AsciiLowerInPlace(tag.data() + from, tag.size() - from);
}

void LowerTagInto(std::string_view tag, std::string& out) {
    out.assign(tag);
    LowerTagInPlace(out);
}

std::string LowerTag(std::string_view tag) {
    std::string out;
    LowerTagInto(tag, out);
    return out;
}

bool IsImageTag(std::string_view tag) {
    return FindIgnoringCase(tag.substr(0, 4), "<img") == 0;
}

}  // namespace sapwick::unfused
