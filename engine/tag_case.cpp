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

// The attributes whose first value keeps its case; a target name counts only after a blank, so
// that "o:spid=" is no "id=".
struct KeptValue {
    std::string_view name;
    bool afterBlank;
};
constexpr KeptValue kKeptValues[] = {{"src", false}, {"href", false}, {"name", true}, {"id", true}};

}  // namespace

void LowerTagInto(std::string_view tag, std::string& out) {
    // Every attribute whose value is kept ends at an "=", and tags hold few of them.
    Range kept[std::size(kKeptValues)];
    std::size_t missing = std::size(kKeptValues);
    for (std::size_t equals = tag.find('='); equals != std::string_view::npos && missing > 0;
         equals = tag.find('=', equals + 1)) {
        for (std::size_t i = 0; i < std::size(kKeptValues); ++i) {
            const KeptValue& value = kKeptValues[i];
            if (kept[i].Found() || !NameEndsAt(tag, equals, value.name)) continue;
            const std::size_t nameStart = equals - value.name.size();
            if (value.afterBlank && (nameStart == 0 || tag[nameStart - 1] != ' ')) continue;
            kept[i] = ValueFrom(tag, equals + 1);
            --missing;
        }
    }
    out.assign(tag);
    AsciiLowerInPlace(out.data(), out.size());
    for (const Range& range : kept) {
        if (range.Found()) tag.copy(out.data() + range.begin, range.end - range.begin, range.begin);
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
