#include "element_name.h"

#include "namespace_tags.h"
#include "sapwick/document_facts.h"

namespace sapwick {

namespace {

constexpr std::string_view kNames[] = {
    "",   "",   "",   "p",  "span", "a", "img", "br",  "table", "td",     "tr", "div", "font",
    "h1", "h2", "h3", "h4", "b",    "i", "u",   "sub", "sup",   "strong", "em", "ul",  "li",
};

// True when name, lowered, equals literal (lower case, no NUL) up to name's first NUL byte.
bool EqualsUpToNul(std::string_view name, std::string_view literal) {
    if (name.size() < literal.size()) return false;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (AsciiLowerChar(name[i]) != literal[i]) return false;
    }
    return name.size() == literal.size() || name[literal.size()] == '\0';
}

// True when name, lowered, is literal.
bool Is(std::string_view name, ElementKind kind) {
    const std::string_view literal = kNames[static_cast<int>(kind)];
    return name.size() == literal.size() && EqualsUpToNul(name, literal);
}

// The kind of a name without ":" other than "!", told by its length and its first byte, then
// compared whole.
ElementKind KindOf(std::string_view name) {
    using K = ElementKind;
    if (name.empty()) return K::Other;
    const auto either = [name](K one, K other) {
        if (Is(name, one)) return one;
        return Is(name, other) ? other : K::Other;
    };
    const char first = AsciiLowerChar(name[0]);
    switch (name.size()) {
        case 1:
            switch (first) {
                case 'p':
                    return K::P;
                case 'a':
                    return K::A;
                case 'b':
                    return K::B;
                case 'i':
                    return K::I;
                case 'u':
                    return K::U;
                default:
                    return K::Other;
            }
        case 2:
            switch (first) {
                case 't':
                    return either(K::Td, K::Tr);
                case 'b':
                    return either(K::Br, K::Br);
                case 'h':
                    switch (name[1]) {
                        case '1':
                            return K::H1;
                        case '2':
                            return K::H2;
                        case '3':
                            return K::H3;
                        case '4':
                            return K::H4;
                        default:
                            return K::Other;
                    }
                case 'u':
                    return either(K::Ul, K::Ul);
                case 'l':
                    return either(K::Li, K::Li);
                case 'e':
                    return either(K::Em, K::Em);
                default:
                    return K::Other;
            }
        case 3:
            switch (first) {
                case 'i':
                    return either(K::Img, K::Img);
                case 'd':
                    return either(K::Div, K::Div);
                case 's':
                    return either(K::Sub, K::Sup);
                default:
                    return K::Other;
            }
        case 4:
            return first == 's' ? either(K::Span, K::Span) : either(K::Font, K::Font);
        case 5:
            return either(K::Table, K::Table);
        case 6:
            return either(K::Strong, K::Strong);
        default:
            return K::Other;
    }
}

}  // namespace

ElementName ReadElementName(std::string_view tag) {
    // As TagName cuts it: behind the "<", a closing tag's "/" and the name up to TagNameEnd; "!"
    // for a name that begins with "!".
    ElementName read;
    if (tag.size() < 2) return read;
    read.closing = tag[1] == '/';
    const std::size_t from = read.closing ? 2 : 1;
    std::string_view name = tag.substr(from, TagNameEnd(tag, from) - from);
    if (!read.closing && name.starts_with('!')) name = name.substr(0, 1);
    if (name.empty()) return read;
    switch (name[0]) {
        case '!':
            if (name.size() == 1) read.kind = ElementKind::Markup;
            return read;
        case '.':
            read.marker = EqualsUpToNul(name, "..");
            break;
        case 'h':
        case 'H':
            read.html = EqualsUpToNul(name, "html");
            break;
        default:
            break;
    }
    read.kind = IsNamespaceName(name) ? ElementKind::Namespace : KindOf(name);
    return read;
}

std::string_view KindName(ElementKind kind) {
    return kNames[static_cast<int>(kind)];
}

}  // namespace sapwick
