// The structure of a document body that a reader relies on besides its words: internal links
// that find their target, tables with their rows and cells, line breaks, and tags that carry
// text cut out of another attribute's value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick::verify {

struct PageStructure {
    // The X of each href="#X" whose target stands in the same body (the id= of any tag, the
    // name= of an "a" tag, case as written), in order.
    std::vector<std::string> resolvingLinks;
    std::size_t tables = 0;      // start tags of table
    std::size_t rows = 0;        // of tr
    std::size_t cells = 0;       // of td and th
    std::size_t lineBreaks = 0;  // of br, but for Word's page and section breaks
    std::size_t strayTextTags = 0;
    std::string firstStrayTextTag;  // the first such tag, without its ">"
};

// The structure of body, outside its comments; tag and attribute names in any case. A tag runs
// from a "<" to the next ">", as for the words.
PageStructure ReadPageStructure(std::string_view body);

}  // namespace sapwick::verify
