// Words split at white space and no-break spaces, and two texts compared word by word without
// splitting them.
#include "visible_words.h"

#include <gtest/gtest.h>

#include <string>

namespace sapwick::verify {
namespace {

// The second argument says whether the text is UTF-8, and with it what a no-break space is: the
// single byte A0 if not, the pair C2 A0 if so.
TEST(VisibleWordsTest, SplitAtWhiteSpaceAndNoBreakSpaces) {
    using Views = std::vector<std::string_view>;
    // Separators at either end and runs of them give no empty words.
    EXPECT_EQ(SplitIntoWords("  a\tb\r\nc\f\vd  ", false), (Views{"a", "b", "c", "d"}));
    // The literals are cut after each escape because a hex escape takes all hex digits that
    // follow: \xA0b would be read as one number. Read as single bytes, the C2 before the second A0
    // stays with its word, hence "b\xC2".
    EXPECT_EQ(SplitIntoWords("a\xA0"
                             "b\xC2\xA0"
                             "c",
                             false),
              (Views{"a", "b\xC2", "c"}));
    // In C2 C2 A0 A0 only the middle two make a no-break space: the first C2 ends the word of c,
    // and the last A0 is a word of its own.
    EXPECT_EQ(SplitIntoWords("a\xA0"
                             "b\xC2\xA0"
                             "c\xC2\xC2\xA0\xA0",
                             true),
              (Views{"a\xA0"
                     "b",
                     "c\xC2", "\xA0"}));
    // A C2 as the last byte has no next byte to look at and belongs to the word.
    EXPECT_EQ(SplitIntoWords("x\xC2", true), (Views{"x\xC2"}));
    // A NUL shows as nothing: the bytes of a file as read may hold some the text leaves out.
    EXPECT_EQ(SplitIntoWords(std::string("a\0b c\0\0", 7), false), (Views{"a", "b", "c"}));
    EXPECT_EQ(SplitIntoWords(" \r\n ", true), Views{});
}

// The answer has to be the one that splitting both texts and comparing the lists would give.
TEST(VisibleWordsTest, TheSameWordsWhateverTheSeparatorsBetweenThem) {
    struct Case {
        const char* what;
        std::string a;
        std::string b;
        bool utf8;
        bool same;
    };
    // Equal bytes are not yet equal words. In "parting inside the no-break space" both texts begin
    // with x C2, but before A0 that C2 is half a separator and before a blank it is part of the
    // word: x, y against x\xC2, y.
    const Case cases[] = {
        {"equal", "one two", "one two", false, true},
        {"both empty", "", "", false, true},
        {"only separators", "", " \r\n", false, true},
        {"other separators", "  one\r\n\ttwo ", "one two", false, true},
        {"a longer run on either side", "a  b", "a b", false, true},
        {"... the other side", "a b", "a \r\n b", false, true},
        {"a no-break space",
         "a\xA0"
         "b",
         "a b", false, true},
        {"the UTF-8 no-break space",
         "a\xC2\xA0"
         "b",
         "a b", true, true},
        {"a long common run", "the quick brown fox jumps over the lazy dog",
         "the quick brown fox jumps over the lazy dog ", false, true},
        {"glued", "a b", "ab", false, false},
        {"split", "ab", "a b", false, false},
        {"a word changed", "a b", "a c", false, false},
        {"a word added at the end", "a", "a b", false, false},
        {"a word lost at the end", "a b ", "a ", false, false},
        {"a word lost in front", "b", "a b", false, false},
        {"A0 is part of a UTF-8 word",
         "a\xA0"
         "b",
         "a b", true, false},
        {"C2 without A0 is part of a word", "x y", "x\xC2y", true, false},
        {"parting inside the no-break space", "x\xC2\xA0y", "x\xC2 y", true, false},
        {"after the no-break space", "a\xC2\xA0 b",
         "a\xC2\xA0"
         "b",
         true, true},
        {"one word more after equal ones", "w w w w w w w w w", "w w w w w w w w w w", false,
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameWords(c.a, c.b, c.utf8), c.same) << c.what;
        // The answer must not depend on which text comes first; turned round, a word added at the
        // end also tests one lost there.
        EXPECT_EQ(SameWords(c.b, c.a, c.utf8), c.same) << c.what << " (turned round)";
    }
}

}  // namespace
}  // namespace sapwick::verify
