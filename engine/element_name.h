// The elements the rules tell apart, read once from a tag's name, so that no rule compares the
// name again: a tag of the body is looked at by one rule or two, and every name comparison of a
// chain of rules cost more than the rule.
#pragma once

#include <cstdint>
#include <string_view>

namespace sapwick {

enum class ElementKind : std::uint8_t {
    Other,      // a name no rule tells apart: such a tag is written as it stands (lowered)
    Markup,     // "!": comments, conditional comments, declarations
    Namespace,  // a name that holds ":" (o:p, v:shape, st1:place, w:sdt...)
    P,
    Span,
    A,
    Img,
    Br,
    Table,
    Td,
    Tr,
    Div,
    Font,
    H1,
    H2,
    H3,
    H4,
    B,
    I,
    U,
    Sub,
    Sup,
    Strong,
    Em,
    Ul,
    Li,
};

// A tag's element name as the rules read it: lowered, a closing tag's "/" apart, compared whole.
struct ElementName {
    ElementKind kind = ElementKind::Other;
    bool closing = false;
    // The chunk's end marker ".." and "html", which end the walk of a chunk; these two names are
    // compared up to a NUL byte, as the walk always has.
    bool marker = false;
    bool html = false;
};

// The name of tag (its text from "<"), as TagName cuts it.
ElementName ReadElementName(std::string_view tag);

// The name of the kinds that have one of their own ("p", "span", "h2", ...), lowered; "" for
// Other, Markup and Namespace.
std::string_view KindName(ElementKind kind);

}  // namespace sapwick
