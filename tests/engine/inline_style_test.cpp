/*
 * Checks which declarations of a style attribute survive in a p or span tag, and how the number in
 * such a declaration is read. FilterInlineStyle writes the reduced tag to a string and is also
 * handed the walk over the text behind it, because dropping a span means its closing tag has to go
 * as well. The table therefore compares two results per row: the tag written and the text the walk
 * still yields.
 */
#include "inline_style.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::LevelName;
using testing::RuleContext;

constexpr FormattingLevel kMaximum = FormattingLevel::Maximum;
constexpr FormattingLevel kApproximate = FormattingLevel::Approximate;
constexpr FormattingLevel kClean = FormattingLevel::Clean;

// The text in rest follows the tag directly. When expectedTag is empty, expectedRest must lack the
// matching closing tag; when the tag stays, rest comes back whole.
struct FilterCase {
    const char* tag;
    const char* name;
    FormattingLevel level;
    const char* expectedTag;
    const char* rest;
    const char* expectedRest;
};

// A span left with no declaration disappears, while a p is still written, as a bare "<p>", and
// takes no closing tag out of the walk. Zero margins and indents are left out too.
TEST(FilterInlineStyleTest, KeepsOnlyTheAllowedProperties) {
    // Defaults: font-size:12.0pt and font-family:"Times New Roman".
    const FilterCase cases[] = {
        {"<span style='font-size:12.0pt'>", "span", kApproximate, "", "a</span>b", "ab"},
        {"<span style='font-size:14.0pt;mso-bidi-font-size:12.0pt'>", "span", kApproximate,
         "<span style='font-size:14.0pt'>", "a</span>", "a</span>"},
        {"<span style='mso-bidi-font-size:12.0pt;font-size:14.0pt'>", "span", kMaximum, "",
         "a</span>", "a"},
        {"<span style='background-color:red;color:blue'>", "span", kApproximate, "", "a</span>",
         "a"},
        {"<span style='color:red;background:yellow'>", "span", kApproximate,
         "<span style='color:red'>", "", ""},
        {"<span style='font-family:\"times new roman\"'>", "span", kApproximate,
         "<span style='font-family:\"times new roman\"'>", "", ""},
        {"<p class=msonormal style='text-align:center;margin-left:36.0pt;text-indent:-18.0pt'>",
         "p", kMaximum, "<p style='text-align:center;margin-left:36pt;text-indent:-18pt'>", "", ""},
        {"<p style='margin-left:0cm;text-indent:0cm'>", "p", kMaximum, "<p>", "x</span>",
         "x</span>"},
        {"<p align=center>", "p", kMaximum, "<p>", "", ""},
        {"<p style='margin-left:1.0in'>", "p", kMaximum, "<p style='margin-left:1pt'>", "", ""},
        {"<span style='text-align:center;color:red'>", "span", kApproximate,
         "<span style='color:red'>", "", ""},
        {"<span style='text-align:center;color:red'>", "span", kClean, "<span style='color:red'>",
         "", ""},
        {"<span lang=en-us>", "span", kApproximate, "", "x</span>y", "xy"},
        {"<span style=\"color:red\">", "span", kApproximate, "", "x</span>y", "xy"},
        {"<span style='font-size:9pt>", "span", kApproximate, "", "x</span>",
         "x"},  // no terminator
    };
    for (const FilterCase& c : cases) {
        RuleContext rule(c.level);
        std::string out;
        std::string rest = c.rest;
        WalkText walk;
        // The walk is laid over rest before the filter runs, so reading it to the end afterwards
        // shows what the filter took out.
        walk.Reset(rest.data(), 0, rest.size());
        FilterInlineStyle(rule.context, c.tag, walk, c.name, out);
        EXPECT_EQ(out, c.expectedTag) << c.tag << " at " << LevelName(c.level);
        EXPECT_EQ(testing::WalkToTheEnd(walk), c.expectedRest)
            << c.tag << " at " << LevelName(c.level);
    }
}

TEST(ParsePointsTest, WholePointsOfADeclaration) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"margin-left:36.0pt", 36},
        {"text-indent:-18.0pt", -18},
        {"margin-left:1.0in", 1},
        {"text-indent:.5in", 0},
        {"margin-left:0cm", 0},
        {"margin-left:12pt", 12},
        {"nocolon5", 5},
        {"margin-left:", 0},
    };
    for (const auto& [declaration, points] : cases)
        EXPECT_EQ(ParsePoints(declaration), points) << declaration;
}

}  // namespace
}  // namespace sapwick
