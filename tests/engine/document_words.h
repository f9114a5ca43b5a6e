// What a reader sees of a document body, for checks that the optimizer loses no word and no
// picture: the words of the text outside tags and comments, and the sources of the pictures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sapwick::testing {

// The text after the body start tag up to the first html tag, or "" without a body.
std::string_view BodyOf(std::string_view document);

// The words of body: text outside tags and comments, entities decoded, split at white space
// and no-break spaces (C2 A0 when utf8, else the byte A0). Inline tags join the text around
// them; the tags of block elements (p, td, br, ...) separate it.
std::vector<std::string> VisibleWords(std::string_view body, bool utf8);

// The src values of the img tags outside comments, "%20" read as a blank.
std::vector<std::string> PictureSources(std::string_view body);

// The tags of body outside comments that start with "<o:", "<v:" or "<!".
std::vector<std::string> OfficeTags(std::string_view body);

}  // namespace sapwick::testing
