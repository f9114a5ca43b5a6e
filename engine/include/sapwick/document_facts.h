// What the other layers read of a document the way the optimizer reads it, so that a rule of
// the optimizer is written once: where the body starts, the charset the head declares and the one
// the result is written in, which tags the body's blanks join next to, and how a picture source
// is read. Every function works on bytes in the document's code page.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sapwick {

// Where the document's body starts: its first "<body" wherever it stands, else its first
// "<BODY"; npos when it has neither. What comes before is its head.
std::size_t BodyStart(std::string_view document);

// The document's head: what comes before BodyStart, all of it when there is no body.
inline std::string_view HeadOf(std::string_view document) {
    return document.substr(0, BodyStart(document));
}

// The charset that head declares, as it is written, read as HTML reads it: after "charset="
// (ignoring case), blanks and tabs and one opening quote are skipped, and the value runs up to a
// quote, blank, tab, CR, LF, ";" or ">". An empty value counts for nothing: the next "charset="
// of the head is read. "" when it declares none.
std::string DeclaredCharset(std::string_view head);

// The charset the optimized document's META line names, "" for the fixed windows-1251 line: as
// declared, except that a head that begins with a UTF-8 byte order mark, or declares one of
// Word's UTF-16 labels ("unicode", "utf-16", "utf-16le", "utf-16be", "ucs-2"), is UTF-8.
std::string EffectiveCharset(std::string_view head);

// True when the "<" at lt begins a tag, as HTML reads it: an ASCII letter, "/", "!" or "?"
// follows it (BeginsTagName of the byte after it). Any other "<" (before a blank, a digit, "=",
// a byte above 127, or at the end) is text, kept as it stands.
inline bool BeginsTagName(char next) {
    return ((next | 0x20) >= 'a' && (next | 0x20) <= 'z') || next == '/' || next == '!' ||
           next == '?';
}
inline bool BeginsTagAt(std::string_view text, std::size_t lt) {
    return lt + 1 < text.size() && BeginsTagName(text[lt + 1]);
}

// Where the name of a tag ends when it is read from from (just behind its "<", or its "</"): at
// the first blank (blank, tab, CR, LF or form feed), "/" or ">" at or after from, or at the end.
// The bytes that end a tag's name, by value: TagNameEnd is asked at every tag.
inline constexpr std::array<bool, 256> kTagNameEnds = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {' ', '\t', '\r', '\n', '\f', '/', '>'})
        ends[c] = true;
    return ends;
}();
inline std::size_t TagNameEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && !kTagNameEnds[static_cast<unsigned char>(text[from])])
        ++from;
    return from;
}

// True when the tag whose "<" stands at lt names a block element (html, p, table, td, br, ...):
// a blank between two tags goes where one of them does.
bool IsBlockTagAt(std::string_view text, std::size_t lt);

// True when a picture source is a relative path with a ".." step ("../x.gif"): stored in another
// folder than its document's, a result refers through it to a file elsewhere, or to none.
bool StepsOutOfFolder(std::string_view source);

// True when a picture source, after Word's leading "./", is a relative path more than one folder
// down ("a_files/sub/x.gif"): only pictures beside a document or in a folder beside it are
// copied with a result stored elsewhere, which then shows none.
bool LiesFoldersDown(std::string_view source);

// Every "%20" of a picture source becomes a blank, left to right: Word writes a blank of a file
// name so, and the optimizer writes the reference with the blank.
void UnescapeBlanks(std::string& source);

// A to Z lowered; every other byte unchanged.
inline char AsciiLowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
std::string AsciiLower(std::string_view text);

// 0-based offset of the first occurrence of pattern at or after from, ignoring A-Z case, or npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from = 0);

}  // namespace sapwick
