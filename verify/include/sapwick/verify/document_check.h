// One comparison of a document with its optimized result, as the command line's check and the
// corpus tests make it: the visible words, the pictures, the internal links, the tables, the
// line breaks, and tags that carry text cut out of another value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/verify/page_structure.h"
#include "sapwick/verify/word_changes.h"

namespace sapwick::verify {

struct DocumentCheck {
    WordChanges words;
    std::size_t firstChangeByte = 0;  // 1-based position in the input where the first change is
    std::vector<std::string> lostPictures;  // the file names, in the input's order
    std::size_t brokenLinks = 0;  // internal links that found their target in the input, not now
    std::string firstBrokenLink;  // its target, without the "#"
    std::size_t lostTables = 0;
    std::size_t lostRows = 0;
    std::size_t lostCells = 0;
    std::size_t lostLineBreaks = 0;
    std::size_t strayTextTags = 0;  // more than the input had
    std::string firstStrayTextTag;  // the result's first, without its ">"
    PageStructure input;
    PageStructure result;

    bool Passed() const;
};

// Compares the bodies of input and of its result. Both are in the charset the input declares,
// whose no-break space splits words too.
DocumentCheck CompareDocuments(std::string_view input, std::string_view result);

// One line for a person, "" when the check passed: "2 words changed (first: 'Carlos Castaneda'
// became 'CarlosCastaneda' at byte 1234); 1 picture lost (image003.gif)". Words, picture names
// and tags stand in it as the document's bytes.
std::string Summary(const DocumentCheck& check);

}  // namespace sapwick::verify
