// Documents of one shape each, built to stress one rule of the optimizer: unclosed or late
// closed spans, paragraphs that never close, long runs of blanks, deep tables and so on. The
// optimizer must take linear time on every one of them.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sapwick::bench {

struct InputShape {
    std::string_view name;
    std::string_view prefix;  // written once after the body start tag
    std::string_view unit;    // repeated until the body has the size asked for
    std::string_view middle;  // written once after the units
    std::string_view closer;  // repeated as many times as the unit, after the middle
    std::string_view suffix;  // written once before the closing body and html tags
};

std::span<const InputShape> InputShapes();

// A Word-like head, "<body>", the shape's body of about bodyBytes bytes, "</body></html>".
std::string InputShapeDocument(const InputShape& shape, std::size_t bodyBytes);

}  // namespace sapwick::bench
