#include "tag_case.h"

#include <algorithm>

#include "text.h"
#include "word_bits.h"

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
        end = FindByte(tag, tag[begin], begin + 1);
        end = end == std::string_view::npos ? tag.size() : end + 1;
    } else {
        end = begin;
        while (end < tag.size() && tag[end] != ' ' && tag[end] != '>')
            ++end;
    }
    return {begin, end};
}

// The attributes whose first value keeps its case, in the order of kept below; a target name
// counts only after a blank, so that "o:spid=" is no "id=".
enum KeptValue { kSource, kReference, kName, kIdentifier, kKeptValues };

// True when the bytes before position equal name (lower case), ignoring A-Z case.
bool NameEndsAt(std::string_view tag, std::size_t position, std::string_view name) {
    if (position < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (AsciiLowerChar(tag[position - name.size() + i]) != name[i]) return false;
    }
    return true;
}

bool BlankBefore(std::string_view tag, std::size_t position, std::size_t nameSize) {
    return position > nameSize && tag[position - nameSize - 1] == ' ';
}

// The kept attribute whose name ends in front of the "=" at equals, or kKeptValues for none.
// Tags hold few "=", and the byte in front of one tells which name may end there.
KeptValue KeptValueAt(std::string_view tag, std::size_t equals) {
    if (equals == 0) return kKeptValues;
    switch (AsciiLowerChar(tag[equals - 1])) {
        case 'c':
            return NameEndsAt(tag, equals, "src") ? kSource : kKeptValues;
        case 'f':
            return NameEndsAt(tag, equals, "href") ? kReference : kKeptValues;
        case 'e':
            return NameEndsAt(tag, equals, "name") && BlankBefore(tag, equals, 4) ? kName
                                                                                  : kKeptValues;
        case 'd':
            return NameEndsAt(tag, equals, "id") && BlankBefore(tag, equals, 2) ? kIdentifier
                                                                                : kKeptValues;
        default:
            return kKeptValues;
    }
}

}  // namespace

void LowerTagInPlace(std::span<char> tag) {
    const std::string_view text(tag.data(), tag.size());
    // Every attribute whose value is kept ends at an "=".
    Range kept[kKeptValues];
    std::size_t missing = kKeptValues;
    for (std::size_t equals = FindByteIn(tag.data(), 0, tag.size(), '=');
         equals != std::string_view::npos && missing > 0;
         equals = FindByteIn(tag.data(), equals + 1, tag.size(), '=')) {
        const KeptValue value = KeptValueAt(text, equals);
        if (value == kKeptValues || kept[value].Found()) continue;
        kept[value] = ValueFrom(text, equals + 1);
        --missing;
    }
    if (missing == kKeptValues) {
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

}  // namespace sapwick
