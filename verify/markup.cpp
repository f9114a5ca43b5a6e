/*
 * Finds the parts of HTML text that the checks read: where a body ends, which runs lie outside
 * comments, and what attributes a tag holds. Results are offsets or views into the caller's text,
 * which must outlive the views; only WithoutComments copies. The runs from OutsideComments go to
 * WithoutComments together with the same text. AttributeReader moves a position through one tag
 * and sorts name bytes by a class table; its stray-text answer is complete only once Next has
 * returned false.
 */
#include "markup.h"

#include <array>

#include "sapwick/document_facts.h"

namespace sapwick::verify {

namespace {

// What a byte can be in a tag, as bits.
enum CharClass : unsigned char {
    kOther = 1,
    kLetter = 2,
    kDigit = 4,
    kDashOrUnderscore = 8,  // "-", "_"
    kColonOrDot = 16,       // ":", "."
    kBlank = 32,            // blank, tab, CR, LF, form feed
};

// Every byte starts as kOther and the steps below overwrite the known ones, so bytes from 0x80 up
// stay kOther.
constexpr std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned char& c : table)
        c = kOther;
    // 32 is the ASCII distance between the cases: 'a' (97) also sets 'A' (65).
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = table[c - 32] = kLetter;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = kDigit;
    table['-'] = table['_'] = kDashOrUnderscore;
    table[':'] = table['.'] = kColonOrDot;
    for (const unsigned char c : {' ', '\t', '\r', '\n', '\f'})
        table[c] = kBlank;
    return table;
}();

// The cast keeps the index within 0 to 255: where char is signed, byte A0 would otherwise give
// -96.
unsigned char ClassOf(char c) {
    return kClass[static_cast<unsigned char>(c)];
}

bool IsBlank(char c) {
    return ClassOf(c) == kBlank;
}

}  // namespace

bool IsHtmlTagAt(std::string_view text, std::size_t lt) {
    const std::size_t name = lt + 1 < text.size() && text[lt + 1] == '/' ? lt + 2 : lt + 1;
    // All four letters must fit: "</html" at 0 has its name at 2 and needs 6 bytes.
    if (text.size() < name + 4) return false;
    const auto is = [&](std::size_t at, char lowered) {
        return (text[at] | 0x20) == lowered;  // the letters only: no other byte becomes one
    };
    return is(name, 'h') && is(name + 1, 't') && is(name + 2, 'm') && is(name + 3, 'l');
}

std::string_view BeforeHtmlTag(std::string_view text) {
    for (std::size_t lt = FindByte(text, '<', 0); lt != std::string_view::npos;
         lt = FindByte(text, '<', lt + 1)) {
        if (IsHtmlTagAt(text, lt)) return text.substr(0, lt);
    }
    return text;
}

std::vector<TextRun> OutsideComments(std::string_view text) {
    std::vector<TextRun> runs;
    std::size_t from = 0;
    for (std::size_t open = text.find("<!--"); open != std::string_view::npos;
         open = text.find("<!--", from)) {
        // The search starts at the opening's own dashes, so "<!-->" is a whole comment of five
        // bytes.
        const std::size_t close = text.find("-->", open + 2);
        if (close == std::string_view::npos) break;
        runs.push_back({from, open - from});
        from = close + 3;
    }
    // Added even when empty, so the result holds at least one run.
    runs.push_back({from, text.size() - from});
    return runs;
}

std::string WithoutComments(std::string_view text, const std::vector<TextRun>& runs) {
    std::string out;
    out.reserve(text.size());
    for (const TextRun& run : runs)
        out.append(text.substr(run.offset, run.length));
    return out;
}

AttributeReader::AttributeReader(std::string_view tag) : tag_(tag), at_(TagNameEnd(tag, 1)) {
    name_ = tag_.substr(1, at_ - 1);
}

bool AttributeReader::Next(Attribute& attribute) {
    const std::string_view tag = tag_;
    std::size_t i = at_;
    while (true) {
        while (i < tag.size() && IsBlank(tag[i]))
            ++i;
        if (i >= tag.size()) {
            at_ = i;
            return false;
        }
        // A "/" is passed over only before a blank or the end; elsewhere it begins a name, and its
        // kOther class marks stray text.
        if (tag[i] != '/' || (i + 1 < tag.size() && !IsBlank(tag[i + 1]))) break;
        ++i;  // the "/" of a tag that closes itself
    }
    // The classes of the name's bytes, to tell a plain name from text of another value.
    const std::size_t nameStart = i;
    unsigned seen = 0;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=')
        seen |= ClassOf(tag[i++]);
    attribute = Attribute{tag.substr(nameStart, i - nameStart), {}, false};
    // Looks past blanks without moving i: "a = 1" is one attribute, while "nowrap b" leaves i just
    // after nowrap.
    std::size_t next = i;
    while (next < tag.size() && IsBlank(tag[next]))
        ++next;
    if (next < tag.size() && tag[next] == '=') {
        attribute.hasValue = true;
        i = next + 1;
        while (i < tag.size() && IsBlank(tag[i]))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const std::size_t close = FindByte(tag, tag[i], i + 1);
            if (close == std::string_view::npos) {
                strayText_ = true;  // a quote that nothing closes
                attribute.value = tag.substr(i + 1);
                i = tag.size();
            } else {
                attribute.value = tag.substr(i + 1, close - i - 1);
                i = close + 1;
            }
        } else {
            const std::size_t valueStart = i;
            for (; i < tag.size() && !IsBlank(tag[i]); ++i) {
                if (tag[i] == '"' || tag[i] == '\'') strayText_ = true;  // a quote inside a value
            }
            attribute.value = tag.substr(valueStart, i - valueStart);
        }
    }
    // A name on its own (nowrap, checked) is letters, digits, "-" and "_" after a letter; a name
    // with a value may also hold ":" and "." (o:gfxdata, xml:lang) and start with "_".
    const unsigned plain =
        kLetter | kDigit | kDashOrUnderscore | (attribute.hasValue ? kColonOrDot : 0);
    const char first = attribute.name.empty() ? '\0' : attribute.name[0];
    const bool plainStart = ClassOf(first) == kLetter || (attribute.hasValue && first == '_');
    // For height:18.0pt' without a value, seen is 2|4|16|1 = 23 and plain is 14, so bits 17
    // remain. The flag is never cleared: one stray token marks the whole tag.
    if ((seen & ~plain) != 0 || !plainStart) strayText_ = true;
    at_ = i;
    return true;
}

bool HoldsStrayText(std::string_view tag) {
    AttributeReader reader(tag);
    Attribute attribute;
    while (reader.Next(attribute)) {
    }
    return reader.StrayText();
}

}  // namespace sapwick::verify
