// Where the words of a result part from those of its input: how many changed, and the first
// change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick::verify {

struct WordChanges {
    // Words changed: for each run where the two sequences part, the larger of its two sides
    // (two words glued into one count 2; one word lost counts 1).
    std::size_t changed = 0;
    // The first change: the index of its first input word (the input's size when the result only
    // has more words at the end), and the words of each side, joined by blanks (at most
    // kShownWords each, then " ...").
    std::size_t firstInputWord = 0;
    std::string before;
    std::string after;
};

inline constexpr std::size_t kShownWords = 5;

// Compares the words of an input with those of its result. After a change the comparison goes
// on where three words (or the ends of both) agree again within kResyncWords words of either
// side; a change that finds no such place counts every word after it.
WordChanges CompareWords(const std::vector<std::string_view>& input,
                         const std::vector<std::string_view>& result);

inline constexpr std::size_t kResyncWords = 200;

}  // namespace sapwick::verify
