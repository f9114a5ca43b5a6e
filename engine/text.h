// The text toolkit: the byte operations the rewriting rules look into a text with.
//
// Some rules are written with 1-based positions: a search that finds nothing gives NotFound
// (-1), and every operation on positions has a defined result for every position (0, negative,
// past the end), so that such a rule passes search results on without testing them first,
// relying on exactly these edge results. Those positions are TextPositions, never offsets; the
// other operations take and give 0-based offsets, with npos for nothing found.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sapwick/document_facts.h"

namespace sapwick {

// A 1-based position in a text: 1 is its first byte.
class TextPosition {
  public:
    constexpr explicit TextPosition(std::int64_t value) : value_(value) {}
    static constexpr TextPosition NotFound() { return TextPosition(-1); }

    constexpr std::int64_t Value() const { return value_; }
    // A search result that names a byte (or, for an empty pattern, the end).
    constexpr bool Found() const { return value_ >= 1; }

    constexpr TextPosition operator+(std::int64_t bytes) const {
        return TextPosition(value_ + bytes);
    }
    friend constexpr auto operator<=>(const TextPosition&, const TextPosition&) = default;

  private:
    std::int64_t value_;
};

// Position of the leftmost byte equal to c, or NotFound.
TextPosition FindChar(std::string_view text, char c);

// Position of the leftmost occurrence of pattern (byte for byte), or NotFound.
// An empty pattern is found at Length(text) + 1.
TextPosition FindText(std::string_view text, std::string_view pattern);

// The bytes from position p to the end; p below 1 counts as 1, p past the end gives "".
std::string_view TailFrom(std::string_view text, TextPosition p);

// The bytes before position p; p of 1 or less gives "", p past the end gives the whole text.
std::string_view HeadBefore(std::string_view text, TextPosition p);

// One left-to-right pass of non-overlapping replacements; the replacement is never searched
// again. An empty pattern appends the replacement once to a non-empty text.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

// AsciiLower in place.
void AsciiLowerInPlace(char* data, std::size_t size);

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

// The "<" of text less its "</": the tags of a text as the statistics count them.
std::int32_t TagBalance(std::string_view text);

}  // namespace sapwick
