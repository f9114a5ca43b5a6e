// The text toolkit: every rewriting rule looks into a text through these operations.
// Positions are 1-based, a search that finds nothing gives -1, and every operation has a
// defined result for every position (0, negative, past the end): callers pass search results
// on without testing them first, relying on exactly these edge results.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sapwick/document_facts.h"

namespace sapwick {

using Position = std::int32_t;

// Position of the leftmost byte equal to c, or -1.
Position FindChar(std::string_view text, char c);

// Position of the leftmost occurrence of pattern (byte for byte), or -1.
// An empty pattern is found at Length(text) + 1.
Position FindText(std::string_view text, std::string_view pattern);

// The bytes from position p to the end; p below 1 counts as 1, p past the end gives "".
std::string_view TailFrom(std::string_view text, Position p);

// The bytes before position p; p of 1 or less gives "", p past the end gives the whole text.
std::string_view HeadBefore(std::string_view text, Position p);

// Removes the last n bytes (capped at the length; n <= 0 changes nothing).
void DropTail(std::string& text, Position n);

// One left-to-right pass of non-overlapping replacements; the replacement is never searched
// again. An empty pattern appends the replacement once to a non-empty text.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

// Non-overlapping occurrences of a non-empty pattern (0 for an empty one).
std::int32_t CountOf(std::string_view text, std::string_view pattern);

// AsciiLower in place.
void AsciiLowerInPlace(char* data, std::size_t size);

// Lowered by the case table of code page 1251 (Latin and Cyrillic capitals).
std::string LocaleLower(std::string_view text);

// Byte equality of the two texts up to their first NUL byte.
bool TextEquals(std::string_view a, std::string_view b);

std::string IntToText(std::int32_t n);

// At most one sign, then the longest run of digits; 32-bit wrap-around, never an error.
std::int32_t TextToInt(std::string_view text);

// Helpers shared by the engine's fast paths; they follow the same byte rules.
// 0-based offset of the first occurrence of pattern at or after from (byte for byte), or npos.
// The engine's short patterns ("</p>", "  ") are found without a library call per candidate.
std::size_t FindPattern(std::string_view text, std::string_view pattern, std::size_t from = 0);

// ReplaceAll(text, "  ", " ") done in place: every pair of blanks, left to right, becomes one.
// The first form works on size bytes at data and returns how many are left; the second on text
// from from on.
std::size_t CollapseBlankPairs(char* data, std::size_t size);
void CollapseBlankPairs(std::string& text, std::size_t from = 0);

// ReplaceAll(text, pattern, "") done in place on text from from on.
void RemoveAll(std::string& text, std::size_t from, std::string_view pattern);

// CountOf(text, "<") minus CountOf(text, "</"): the tags of a text as the statistics count them.
std::int32_t TagBalance(std::string_view text);

}  // namespace sapwick
