// Where the words of a result part from those of its input.
#include "sapwick/verify/word_changes.h"

#include <gtest/gtest.h>

namespace sapwick::verify {
namespace {

using Words = std::vector<std::string>;

// Numbered(3, "w") gives w0, w1, w2. No word repeats, so a run can be found again at one place
// only.
Words Numbered(std::size_t count, const std::string& prefix) {
    Words words;
    for (std::size_t k = 0; k < count; ++k)
        words.push_back(prefix + std::to_string(k));
    return words;
}

// The views point into the strings of words, which must live as long as the views are used.
std::vector<std::string_view> Views(const Words& words) {
    return {words.begin(), words.end()};
}

TEST(WordChangesTest, ChangesCountedAndTheFirstShown) {
    struct Case {
        const char* what;
        Words input;
        Words result;
        // Each change counts the larger of its words lost and words added, and the changes are
        // summed. Two words glued into one count 2, as does one split in two; in "two changes" b c
        // against bc gives 2 and the lost h gives 1, together 3.
        std::size_t changed;
        // Index into the input, also for words added: "added at the end" gives 1, one past its
        // last word. It is 0 when nothing changed, so it means something only if changed is not 0.
        std::size_t firstInputWord;
        // The words of the first change joined by blanks, at most five of them and then "...";
        // empty where that side has none.
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"equal", {"a", "b", "c"}, {"a", "b", "c"}, 0, 0, "", ""},
        {"both empty", {}, {}, 0, 0, "", ""},
        {"two words glued",
         {"He", "read", "Carlos", "Castaneda", "at", "night"},
         {"He", "read", "CarlosCastaneda", "at", "night"},
         2,
         2,
         "Carlos Castaneda",
         "CarlosCastaneda"},
        {"a word split",
         {"a", "bc", "d", "e", "f"},
         {"a", "b", "c", "d", "e", "f"},
         2,
         1,
         "bc",
         "b c"},
        {"a word lost", {"a", "b", "c", "d", "e"}, {"a", "c", "d", "e"}, 1, 1, "b", ""},
        {"a word added", {"a", "c", "d", "e"}, {"a", "b", "c", "d", "e"}, 1, 1, "", "b"},
        {"a word changed", {"a", "b", "c", "d"}, {"a", "x", "c", "d"}, 1, 1, "b", "x"},
        {"lost at the end", {"a", "b", "c"}, {"a"}, 2, 1, "b c", ""},
        {"added at the end", {"a"}, {"a", "b"}, 1, 1, "", "b"},
        {"all lost", {"a", "b"}, {}, 2, 0, "a b", ""},
        {"two changes, the first shown",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
         {"a", "bc", "d", "e", "f", "g", "i"},
         3,
         1,
         "b c",
         "bc"},
        {"one of a repeated word lost: the change is where the two part",
         {"x", "the", "the", "the", "y"},
         {"x", "the", "the", "y"},
         1,
         3,
         "the",
         ""},
        {"a long change shows five words",
         {"a", "1", "2", "3", "4", "5", "6", "z", "z", "z"},
         {"a", "z", "z", "z"},
         6,
         1,
         "1 2 3 4 5 ...",
         ""},
    };
    for (const Case& c : cases) {
        const WordChanges changes = CompareWords(Views(c.input), Views(c.result));
        EXPECT_EQ(changes.changed, c.changed) << c.what;
        EXPECT_EQ(changes.firstInputWord, c.firstInputWord) << c.what;
        EXPECT_EQ(changes.before, c.before) << c.what;
        EXPECT_EQ(changes.after, c.after) << c.what;
    }
}

TEST(WordChangesTest, AChangeThatNeverAgreesAgainCountsEveryWordAfterIt) {
    const Words input = Numbered(1000, "in");
    const Words result = Numbered(700, "out");
    const WordChanges changes = CompareWords(Views(input), Views(result));
    // With no word in common the change runs to the end of both lists: 1000 words against 700, and
    // the larger counts.
    EXPECT_EQ(changes.changed, 1000u);
    EXPECT_EQ(changes.firstInputWord, 0u);
    EXPECT_EQ(changes.before, "in0 in1 in2 in3 in4 ...");
}

TEST(WordChangesTest, ALostRunIsFoundAgainWithinTheWindow) {
    Words input = Numbered(500, "w");
    Words result = input;
    // The longest loss that must still be bridged: w100 is gone and the next word of the result
    // stands exactly kResyncWords further on in the input. The erase needs 100 + kResyncWords to
    // stay within the 500 words.
    result.erase(result.begin() + 100, result.begin() + 100 + kResyncWords);
    const WordChanges changes = CompareWords(Views(input), Views(result));
    // Had the two not been brought together again, the 400 words from w100 to the end would all
    // count as changed.
    EXPECT_EQ(changes.changed, kResyncWords);
    EXPECT_EQ(changes.firstInputWord, 100u);
}

}  // namespace
}  // namespace sapwick::verify
