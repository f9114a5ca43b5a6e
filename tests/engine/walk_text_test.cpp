// The walk over a chunk or a paragraph, and the closing span tags that dropped span start tags
// take along: the matches as the search from each dropped start tag finds them, one after the
// other, on the text as the earlier searches left it.
#include "walk_text.h"

#include <gtest/gtest.h>

#include <random>

#include "engine_fixture.h"
#include "scanner.h"
#include "text.h"

namespace sapwick {
namespace {

using testing::WalkToTheEnd;

// The text after dropping the closing tag that matches a span start tag standing in front of it.
std::string AfterDroppedSpan(std::string text) {
    WalkText walk;
    walk.Reset(text.data(), 0, text.size());
    walk.DropClosingSpan();
    return WalkToTheEnd(walk);
}

TEST(DropClosingSpanTest, RemovesTheMatchingClosingTag) {
    const std::pair<const char*, const char*> cases[] = {
        {"a<span style='color:red'>b</span>c</span>d", "a<span style='color:red'>b</span>cd"},
        {"lifespan</span> x", "lifespan x"},
        {"<td colspan=2>x</span>y", "<td colspan=2>xy"},
        {"no closing tag", "no closing tag"},
        // A closing tag wrapped before its ">" goes whole (it left a stray ">" in the text).
        {"x</span >y", "xy"},
        {"x</span\r\n>y", "xy"},
        {"x</span \t\r\n >y", "xy"},
        // Only blanks before the ">" belong to the tag: seven bytes go as before.
        {"x</span z>y", "xz>y"},
        {"x</span y", "xy"},
        {"</span>", ""},
        // Occurrences in capitals are none; seven bytes go even when they are no whole tag.
        {"a</SPAN>b</span>c", "a</SPAN>bc"},
        {"a<SPAN>b</span>c</span>d", "a<SPAN>bc</span>d"},
        {"x/span y", "y"},
        // The end of the text cuts the count short: at most what is there goes.
        {"/span", ""},
        {"ab</span", "a"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AfterDroppedSpan(text), expected) << text;
}

TEST(DropClosingSpanTest, SeveralDroppedStartTags) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Each start tag in "<span lang=x>" form is dropped as the walk meets it.
    const Case cases[] = {
        {"nested", "<span lang=x>a<span lang=x>b</span>c</span>d",
         "<span lang=x>a<span lang=x>bcd"},
        {"closed late", "<span lang=x>a<span lang=x>b<span lang=x>c</span></span></span>d",
         "<span lang=x>a<span lang=x>b<span lang=x>cd"},
        {"a kept span between", "<span lang=x>a<span style=x>b</span>c</span>d",
         "<span lang=x>a<span style=x>b</span>cd"},
        {"more closing tags than start tags", "<span lang=x>a</span>b</span>c",
         "<span lang=x>ab</span>c"},
        {"a start tag in capitals counts for no one",
         "<SPAN lang=x>a<SPAN lang=x>b</span>c</span>d", "<SPAN lang=x>a<SPAN lang=x>bcd"},
        {"never closed", "<span lang=x>a<span lang=x>b", "<span lang=x>a<span lang=x>b"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        WalkText walk;
        walk.Reset(text.data(), 0, text.size());
        std::string seen;
        TagStep step;
        while (walk.Next(step)) {
            seen.append(step.before.begin(), step.before.end());
            const std::string_view tag(step.tag.data(), step.tag.size());
            seen.append(tag);
            if (tag.find("lang=x") != std::string_view::npos) walk.DropClosingSpan();
        }
        seen.append(step.before.begin(), step.before.end());
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

// The search of the span-block rule as written: from the text behind a dropped start tag, one
// "span" after another, and the seven bytes in front of where it stopped cut out.
void SearchAndCut(std::string& rest) {
    std::string_view scan = rest;
    int count = 1;
    while (count > 0) {
        const TextPosition p = FindText(scan, "span");
        if (!p.Found()) return;
        const std::string_view front = HeadBefore(scan, p);
        const char before = front.empty() ? '\0' : front.back();
        if (!front.empty() && (before == '/' || before == '<')) {
            count += before == '/' ? -1 : 1;
            scan = TailFrom(scan, p + 5);
        } else {
            scan = TailFrom(scan, p + 4);
        }
    }
    if (rest.size() > scan.size() + 7) {
        rest = rest.substr(0, rest.size() - scan.size() - 7) + std::string(scan);
    } else {
        rest = std::string(scan);
    }
}

// The tags and text runs that a walk meets, dropping every start tag that holds "lang=x": once
// with the search and cut at every such tag, once with the walk.
std::vector<std::string> StepsOfSearches(std::string text) {
    std::vector<std::string> steps;
    std::string_view rest = text;
    TagSplit split;
    while (SplitCompleteTag(rest, split)) {
        steps.push_back(std::string(split.before) + "|" + std::string(split.tag));
        if (split.tag.find("lang=x") != std::string_view::npos) {
            std::string after(rest);
            SearchAndCut(after);
            text = after;
            rest = text;
        }
    }
    steps.push_back(std::string(rest));
    return steps;
}

std::vector<std::string> StepsOfWalk(std::string text) {
    std::vector<std::string> steps;
    WalkText walk;
    walk.Reset(text.data(), 0, text.size());
    TagStep step;
    while (walk.Next(step)) {
        const std::string tag(step.tag.begin(), step.tag.end());
        steps.push_back(std::string(step.before.begin(), step.before.end()) + "|" + tag);
        if (tag.find("lang=x") != std::string::npos) walk.DropClosingSpan();
    }
    steps.push_back(std::string(step.before.begin(), step.before.end()));
    return steps;
}

TEST(DropClosingSpanTest, SameAsTheSearchesOneAfterTheOther) {
    // Whole tags and words: what Word writes, in every order and nesting.
    static const char* const kPieces[] = {
        "<span lang=x>",
        "<span style='color:red'>",
        "</span>",
        "<SPAN lang=x>",
        "</SPAN>",
        "word ",
        "<b>",
        "</b>",
        "lifespan",
        "<td colspan=2>",
        " ",
        "<p>",
        "</p>",
        "span ",
        "x",
    };
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kPieces)) - 1);
    for (int text = 0; text < 3000; ++text) {
        std::string input;
        const int pieces = 1 + text % 60 * (text % 7 == 0 ? 5 : 1);
        for (int i = 0; i < pieces; ++i)
            input.append(kPieces[pick(random)]);
        ASSERT_EQ(StepsOfWalk(input), StepsOfSearches(input)) << input;
    }
}

}  // namespace
}  // namespace sapwick
