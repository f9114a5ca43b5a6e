#include "element_name.h"

#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>

#include "sapwick/document_facts.h"
#include "word_bits.h"

namespace sapwick {

namespace {

constexpr std::string_view kNames[] = {
    "",   "",   "",   "p",  "span", "a", "img", "br",  "table", "td",     "tr", "div", "font",
    "h1", "h2", "h3", "h4", "b",    "i", "u",   "sub", "sup",   "strong", "em", "ul",  "li",
};

// The first eight bytes of a lowered name, the first in the lowest byte, zeros behind its end: a
// tag's name is read into one word and told by comparing words.
constexpr std::uint64_t KeyOf(std::string_view name) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < name.size() && i < 8; ++i)
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return key;
}

// The keys of the kinds' names, worked out once: a name is compared with several of them.
constexpr auto kKeys = [] {
    std::array<std::uint64_t, std::size(kNames)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = KeyOf(kNames[i]);
    return keys;
}();

constexpr std::uint64_t KeyOf(ElementKind kind) {
    return kKeys[static_cast<std::size_t>(kind)];
}

// The kind of a name without ":", of length bytes, whose lowered key is key.
ElementKind KindOf(std::uint64_t key, std::size_t length) {
    using K = ElementKind;
    const auto among = [key](std::initializer_list<K> kinds) {
        for (const K kind : kinds) {
            if (key == KeyOf(kind)) return kind;
        }
        return K::Other;
    };
    switch (length) {
        case 1:
            return among({K::P, K::A, K::B, K::I, K::U});
        case 2:
            return among({K::Td, K::Tr, K::Br, K::H1, K::H2, K::H3, K::H4, K::Ul, K::Li, K::Em});
        case 3:
            return among({K::Img, K::Div, K::Sub, K::Sup});
        case 4:
            return among({K::Span, K::Font});
        case 5:
            return key == KeyOf(K::Table) ? K::Table : K::Other;
        case 6:
            return key == KeyOf(K::Strong) ? K::Strong : K::Other;
        default:
            return K::Other;
    }
}

// The bytes of a word lowered as AsciiLowerChar lowers them, all eight at once: a byte from "A" to
// "Z" gains 0x20.
constexpr std::uint64_t LowerWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const std::uint64_t low = word & ~kHigh;  // each byte less its top bit, so that no sum carries
    const std::uint64_t fromA = low + (0x80 - 'A') * kOnes;      // top bit set from "A" up
    const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;  // top bit set past "Z"
    const std::uint64_t upper = fromA & ~pastZ & ~word & kHigh;
    return word | (upper >> 2);
}

// Where the name that begins at name ends (TagNameEnd) among its sixteen bytes, as a mask.
std::uint32_t BlockNameEnds(const char* name) {
    return BlockEquals(name, ' ') | BlockEquals(name, '\t') | BlockEquals(name, '\r') |
           BlockEquals(name, '\n') | BlockEquals(name, '\f') | BlockEquals(name, '/') |
           BlockEquals(name, '>');
}

}  // namespace

ElementName ReadElementName(std::string_view tag) {
    // As TagName cuts it: behind the "<", a closing tag's "/" and the name up to TagNameEnd; "!"
    // for a name that begins with "!".
    ElementName read;
    if (tag.size() < 2) return read;
    read.closing = tag[1] == '/';
    const std::size_t from = read.closing ? 2 : 1;
    if (!read.closing && tag[1] == '!') {
        read.kind = ElementKind::Markup;
        return read;
    }
    std::uint64_t key = 0;
    bool colon = false;
    std::size_t length = 0;
    // Most names end within the sixteen bytes behind the "<" (or "</"), and most tags run on past
    // them: the name is then read in one block, its first eight bytes as the key's word.
    const bool inBlock = std::endian::native == std::endian::little && tag.size() >= from + 16;
    const std::uint32_t ends = inBlock ? BlockNameEnds(tag.data() + from) : 0;
    if (ends != 0) {
        length = static_cast<std::size_t>(std::countr_zero(ends));
        colon = (BlockEquals(tag.data() + from, ':') & ((1u << length) - 1)) != 0;
        std::memcpy(&key, tag.data() + from, sizeof key);
        if (length < 8) key &= (std::uint64_t{1} << (8 * length)) - 1;
        key = LowerWord(key);
    }
    for (std::size_t at = from;
         ends == 0 && at < tag.size() && !kTagNameEnds[static_cast<unsigned char>(tag[at])];
         ++at, ++length) {
        const char c = tag[at];
        colon = colon || c == ':';
        if (length < 8) {
            key |= std::uint64_t{static_cast<unsigned char>(AsciiLowerChar(c))} << (8 * length);
        }
    }
    // ".." and "html" end the walk of a chunk as a NUL byte ends a name: where the key has a zero
    // behind them.
    read.marker = (key & 0xFFFFFF) == KeyOf("..");
    read.html = (key & 0xFFFFFFFFFF) == KeyOf("html");
    if (length == 1 && key == KeyOf("!")) {
        read.kind = ElementKind::Markup;
    } else if (colon) {
        read.kind = ElementKind::Namespace;
    } else {
        read.kind = KindOf(key, length);
    }
    return read;
}

std::string_view KindName(ElementKind kind) {
    return kNames[static_cast<int>(kind)];
}

}  // namespace sapwick
