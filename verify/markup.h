// Small readers of HTML markup shared by the checks: comments, tags and their attributes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick::verify {

// A run of bytes of a text: its 0-based offset and its length.
struct TextRun {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The runs of text outside its comments ("<!--" to the next "-->"), in order. An unclosed
// comment is no comment: the text from it to the end is one more run.
std::vector<TextRun> OutsideComments(std::string_view text);

// The runs of OutsideComments joined.
std::string WithoutComments(std::string_view text);

}  // namespace sapwick::verify
