#include "sapwick/verify/word_changes.h"

#include <algorithm>
#include <optional>

namespace sapwick::verify {

namespace {

constexpr std::size_t kAgreeingWords = 3;

using Words = std::vector<std::string_view>;

// True when input from i and result from j agree for kAgreeingWords words, or to the ends of
// both.
bool AgreeFrom(const Words& input, std::size_t i, const Words& result, std::size_t j) {
    for (std::size_t k = 0; k < kAgreeingWords; ++k, ++i, ++j) {
        if (i == input.size() || j == result.size()) return i == input.size() && j == result.size();
        if (input[i] != result[j]) return false;
    }
    return true;
}

struct Step {
    std::size_t inputWords;
    std::size_t resultWords;
};

// The shortest change at (i, j) after which the two sides agree again: the fewest words of
// both sides together; among changes of one size, the one with fewer input words.
std::optional<Step> ChangeAt(const Words& input, std::size_t i, const Words& result,
                             std::size_t j) {
    for (std::size_t total = 1; total <= 2 * kResyncWords; ++total) {
        const std::size_t fewest = total > kResyncWords ? total - kResyncWords : 0;
        for (std::size_t a = fewest; a <= std::min(total, kResyncWords); ++a) {
            const std::size_t b = total - a;
            if (i + a > input.size() || j + b > result.size()) continue;
            if (AgreeFrom(input, i + a, result, j + b)) return Step{a, b};
        }
    }
    return std::nullopt;
}

std::string Shown(const Words& words, std::size_t from, std::size_t count) {
    std::string shown;
    for (std::size_t k = 0; k < std::min(count, kShownWords); ++k) {
        if (k > 0) shown.push_back(' ');
        shown.append(words[from + k]);
    }
    if (count > kShownWords) shown.append(" ...");
    return shown;
}

}  // namespace

WordChanges CompareWords(const Words& input, const Words& result) {
    WordChanges changes;
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        while (i < input.size() && j < result.size() && input[i] == result[j]) {
            ++i;
            ++j;
        }
        if (i == input.size() && j == result.size()) break;
        const Step step =
            ChangeAt(input, i, result, j).value_or(Step{input.size() - i, result.size() - j});
        if (changes.changed == 0) {
            changes.firstInputWord = i;
            changes.before = Shown(input, i, step.inputWords);
            changes.after = Shown(result, j, step.resultWords);
        }
        changes.changed += std::max(step.inputWords, step.resultWords);
        i += step.inputWords;
        j += step.resultWords;
    }
    return changes;
}

}  // namespace sapwick::verify
