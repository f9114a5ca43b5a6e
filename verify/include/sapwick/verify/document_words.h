// What a reader sees of a document body, for checks that the optimizer loses no word and no
// picture: the words of the text outside tags and comments, and the sources of the pictures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick::verify {

// The text after the body start tag up to the first html tag, or "" without a body.
std::string_view BodyOf(std::string_view document);

// The text after the body start tag to the end, or "" without a body.
std::string_view AfterBodyStartTag(std::string_view document);

// The charset that the head of document declares ("" when it declares none).
std::string HeadCharset(std::string_view document);

// True when the no-break space of document is C2 A0: its head declares UTF-8 (or one of Word's
// UTF-16 labels, whose files are read as UTF-8), or it begins with a UTF-8 byte order mark,
// which is believed over the head.
bool IsUtf8Document(std::string_view document);

// The words of body: text outside tags and comments, entities decoded, split at white space
// and no-break spaces (C2 A0 when utf8, else the byte A0). Inline tags join the text around
// them; the tags of block elements (p, td, br, ...) separate it.
std::vector<std::string> VisibleWords(std::string_view body, bool utf8);

// For each word of VisibleWords(body, utf8), the 0-based offset in body of its first byte (of
// the entity or tag it came from, where it starts with one).
std::vector<std::size_t> VisibleWordOffsets(std::string_view body, bool utf8);

// The src values of the img tags outside comments, "%20" read as a blank.
std::vector<std::string> PictureSources(std::string_view body);

}  // namespace sapwick::verify
