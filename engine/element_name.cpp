#include "element_name.h"

#include <initializer_list>

#include "namespace_tags.h"
#include "sapwick/document_facts.h"
#include "scanner.h"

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

// The kind of a name without ":" other than "!", told by its length and then its bytes.
ElementKind KindOf(std::string_view name) {
    using K = ElementKind;
    const auto first = [name](std::initializer_list<K> kinds) {
        for (const K kind : kinds) {
            if (Is(name, kind)) return kind;
        }
        return K::Other;
    };
    switch (name.size()) {
        case 1:
            return first({K::P, K::A, K::B, K::I, K::U});
        case 2:
            return first({K::Td, K::Tr, K::Br, K::H1, K::H2, K::H3, K::H4, K::Ul, K::Li, K::Em});
        case 3:
            return first({K::Img, K::Div, K::Sub, K::Sup});
        case 4:
            return first({K::Span, K::Font});
        case 5:
            return first({K::Table});
        case 6:
            return first({K::Strong});
        default:
            return K::Other;
    }
}

}  // namespace

ElementName ReadElementName(std::string_view tag) {
    std::string_view name = TagName(tag);
    ElementName read;
    read.closing = name.starts_with('/');
    if (read.closing) name.remove_prefix(1);
    read.marker = EqualsUpToNul(name, "..");
    read.html = EqualsUpToNul(name, "html");
    if (name == "!") {
        read.kind = ElementKind::Markup;
    } else if (IsNamespaceName(name)) {
        read.kind = ElementKind::Namespace;
    } else {
        read.kind = KindOf(name);
    }
    return read;
}

std::string_view KindName(ElementKind kind) {
    return kNames[static_cast<int>(kind)];
}

}  // namespace sapwick
