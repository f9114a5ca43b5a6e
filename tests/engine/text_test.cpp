/*
 * Pins the edge behaviour of the byte-string helpers: searching, cutting, replacing, lowering,
 * comparing and converting numbers. The first tests use fixed tables, while the last one generates
 * random texts and compares the fast routines with simple reference versions. Two position
 * conventions meet here: TextPosition counts from one and reports a miss as -1, whereas
 * FindIgnoringCase and FindPattern count from zero and report npos. PlainCount is checked on its
 * own first because the random test relies on it as a reference.
 */
#include "text.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "plain_count.h"

namespace sapwick {
namespace {

TEST(FindTest, FindsLeftmostOrNotFound) {
    EXPECT_EQ(FindChar("abc", 'b').Value(), 2);
    EXPECT_EQ(FindChar("abc", 'z'), TextPosition::NotFound());
    EXPECT_EQ(FindChar("", 'a').Value(), -1);
    EXPECT_EQ(FindText("abcabc", "ca").Value(), 3);
    EXPECT_EQ(FindText("ab", "abc").Value(), -1);
    EXPECT_EQ(FindText("<BODY", "<body").Value(), -1);
    // An empty pattern is found just past the end, at length plus one, so it stays distinct from a
    // miss even in an empty text.
    EXPECT_EQ(FindText("abc", "").Value(), 4);
    EXPECT_EQ(FindText("", "").Value(), 1);
    EXPECT_EQ(FindText("", "a").Value(), -1);
    EXPECT_FALSE(FindText("", "a").Found());
    EXPECT_TRUE(FindText("", "").Found());
}

TEST(CutTest, TailFromAndHeadBeforeAtEveryEdge) {
    struct Case {
        std::int64_t p;
        const char* tail;
        const char* head;
    };
    // Positions below 1 act as the start and positions past the end as the end. Within the text
    // the two cuts split it without loss: p=3 gives "ab" and "cd".
    const Case cases[] = {
        {3, "cd", "ab"}, {0, "abcd", ""},  {-1, "abcd", ""}, {4, "d", "abc"},
        {5, "", "abcd"}, {99, "", "abcd"}, {1, "abcd", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TailFrom("abcd", TextPosition(c.p)), c.tail) << "p=" << c.p;
        EXPECT_EQ(HeadBefore("abcd", TextPosition(c.p)), c.head) << "p=" << c.p;
    }
}

TEST(ReplaceAllTest, OnePassWithoutOverlap) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // Replaced text is not scanned again, so four blanks become two and "X" can grow to "XX". An
    // empty pattern appends the replacement once, but an empty text stays empty.
    const Case cases[] = {
        {"a  b", "  ", " ", "a b"}, {"a    b", "  ", " ", "a  b"},
        {"aXb", "X", "XX", "aXXb"}, {"abX", "X", "", "ab"},
        {"", "X", "Y", ""},         {"abc", "", "!", "abc!"},
        {"", "", "!", ""},          {"aaa", "aa", "b", "ba"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.pattern;
    }
}

// The literal count the fast tag count is compared with.
TEST(PlainCountTest, CountsWithoutOverlap) {
    EXPECT_EQ(PlainCount("aaaa", "aa"), 2);
    EXPECT_EQ(PlainCount("aaa", "aa"), 1);
    EXPECT_EQ(PlainCount("</p><p>", "<"), 2);
    EXPECT_EQ(PlainCount("</p><p>", "</"), 1);
    EXPECT_EQ(PlainCount("", "<"), 0);
}

TEST(LowerTest, AsciiLowersLatinOnly) {
    EXPECT_EQ(AsciiLower("TD Width=5"), "td width=5");
    // "ПРИВЕТ Ё" in code page 1251.
    const std::string cyrillic = "\xCF\xD0\xC8\xC2\xC5\xD2 \xA8";
    EXPECT_EQ(AsciiLower(cyrillic), cyrillic);
}

TEST(TextEqualsTest, ComparesBytesUpToTheFirstNul) {
    EXPECT_TRUE(TextEquals("p", "p"));
    EXPECT_FALSE(TextEquals("p", "P"));
    EXPECT_FALSE(TextEquals("p", "pre"));
    // The explicit lengths keep the bytes after the NUL in the strings; without them both would be
    // built as plain "ab".
    EXPECT_TRUE(TextEquals(std::string("ab\0x", 4), std::string("ab\0y", 4)));
    EXPECT_TRUE(TextEquals("", std::string("\0a", 2)));
}

TEST(NumberTest, IntToTextAndTextToInt) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(IntToText(INT32_MAX), "2147483647");
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
    // Parsing takes one optional sign and then digits up to the first other byte. A leading blank
    // or a second sign gives 0, and 2147483648 comes out as INT32_MIN.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"12.0pt", 12}, {"-7", -7}, {"+7", 7},
        {" 12", 0},     {"abc", 0}, {"--1", 0},
        {"-", 0},       {"", 0},    {"2147483648", INT32_MIN},
        {"007", 7},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TextToInt(text), value) << text;
}

TEST(FindIgnoringCaseTest, FindsAnyCaseFromAnOffset) {
    EXPECT_EQ(FindIgnoringCase("a</P>b</p>", "</p>"), 1u);
    EXPECT_EQ(FindIgnoringCase("a</P>b</p>", "</p>", 2), 6u);
    EXPECT_EQ(FindIgnoringCase("<IMG src", "<img"), 0u);
    EXPECT_EQ(FindIgnoringCase("xxxxCharSet=", "charset="), 4u);
    EXPECT_EQ(FindIgnoringCase("abc", "abcd"), std::string_view::npos);
    EXPECT_EQ(FindIgnoringCase("sssss", "sx"), std::string_view::npos);
}

}  // namespace
}  // namespace sapwick

namespace sapwick {
namespace {

// The word-at-a-time searches against the plain library ones, at every offset and length.
TEST(FastSearchTest, AgreesWithThePlainSearches) {
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    std::mt19937 random(5);
    // The small alphabet makes tags and blank runs frequent, and \xC1 adds a byte outside ASCII.
    const std::string alphabet = "<>/ pa\xC1";
    const char* patterns[] = {"</p>", "  ", "> <", "<td", "<span", "span", "<", "</", "p"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const std::size_t length = random() % 40;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(alphabet[random() % alphabet.size()]);
        for (const char* pattern : patterns) {
            // Goes one past the text's size, where the library search returns npos.
            for (std::size_t from = 0; from <= text.size() + 1; ++from) {
                ASSERT_EQ(FindPattern(text, pattern, from),
                          std::string_view(text).find(pattern, from))
                    << text << " / " << pattern << " from " << from;
            }
        }
        // Each "</" is also counted as "<", so the difference is the number of "<" not followed by
        // a slash: "</p><p>" gives 2 - 1 = 1.
        ASSERT_EQ(TagBalance(text), PlainCount(text, "<") - PlainCount(text, "</")) << text;
        std::string collapsed = text;
        CollapseBlankPairs(collapsed);
        std::string expected = text;
        std::string result;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            result.push_back(expected[i]);
            // Skips the second blank of a pair without looking further, so three blanks leave two,
            // and four also leave two.
            if (expected[i] == ' ' && i + 1 < expected.size() && expected[i + 1] == ' ') ++i;
        }
        ASSERT_EQ(collapsed, result) << text;
        // The suffix adds capitals, which the alphabet lacks, and the bytes bordering the letter
        // ranges: @ and [ around A-Z, ` and { around a-z.
        std::string lowered = text + "ABCXYZ@[`{";
        AsciiLowerInPlace(lowered.data(), lowered.size());
        for (std::size_t i = 0; i < lowered.size(); ++i) {
            const char original = (text + "ABCXYZ@[`{")[i];
            ASSERT_EQ(lowered[i], AsciiLowerChar(original));
        }
    }
}

}  // namespace
}  // namespace sapwick
