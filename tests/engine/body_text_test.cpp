// The fast body normalization against the plain one that normalizes the whole body after
// every cycle: equal bytes on bodies whose chunks interact.
#include "body_text.h"

#include <gtest/gtest.h>

#include <random>

#include "body_loop.h"
#include "engine_fixture.h"
#include "plain_body_text.h"

namespace sapwick {
namespace {

using testing::RuleContext;

std::string RandomBody(std::mt19937& random, std::size_t length) {
    static const char* const kPieces[] = {
        "<p>",     "</p>",       "<b>",    "</b>",   "<i>",
        "</i>",    "<td>",       "</td>",  "<br>",   "<span style='color:red'>",
        "</span>", "<div>",      "</div>", "word",   "x",
        "\r\n",    "&nbsp;",     "<o:p>",  "</o:p>", "<h1>",
        "</h1>",   "<a href=x>", "</a>",   "<tr>",   "</tr>",
    };
    std::uniform_int_distribution<int> choice(0, 2 * static_cast<int>(std::size(kPieces)));
    std::uniform_int_distribution<int> blanks(1, 40);
    std::string body;
    while (body.size() < length) {
        const int pick = choice(random);
        if (pick >= static_cast<int>(std::size(kPieces))) {
            // Blank runs of every length, long ones often, so that they shrink over many cycles.
            body.append(
                static_cast<std::size_t>(pick % 3 == 0 ? blanks(random) * 7 : blanks(random)), ' ');
        } else {
            body.append(kPieces[pick]);
        }
    }
    return body + "</p></html>";
}

std::string Rewrite(const std::string& rest, bool fast, FormattingLevel level) {
    RuleContext rule(level);
    // The walk uses up the text it rewrites, and wants a few bytes in front of the body.
    std::string text = "<body>" + rest;
    const std::int64_t total = static_cast<std::int64_t>(rest.size());
    if (fast) {
        FastBodyText body("<body>\r\n");
        RewriteBody(rule.context, body, text, 6, total, total / 25);
        return body.Take();
    }
    PlainBodyText body("<body>\r\n");
    RewriteBody(rule.context, body, text, 6, total, total / 25);
    return body.Take();
}

TEST(BodyTextTest, FastNormalizationGivesThePlainBytes) {
    std::mt19937 random(20261222);
    for (int document = 0; document < 40; ++document) {
        const std::string rest =
            RandomBody(random, 20000 + static_cast<std::size_t>(document) * 1500);
        for (const FormattingLevel level : testing::kAllLevels) {
            ASSERT_EQ(Rewrite(rest, true, level), Rewrite(rest, false, level))
                << "document " << document << " at " << testing::LevelName(level);
        }
    }
}

TEST(BodyTextTest, BlanksAcrossCycleBoundaries) {
    // Cycles written by hand: a run split over three cycles, one cycle of blanks only, an empty
    // cycle, and a tag pair whose blank is complete only when its "<" arrives.
    const std::vector<std::vector<std::string>> scripts = {
        {"<b>a</b>   ", "      ", "", "   <br>"},
        {"<td>", " ", "", "<p>x</p>"},
        {"<b>x</b> ", "<i>y</i>  ", "    <p>"},
        {"    ", "", "", "", "<td>"},
        {"<p> ", "</p>"},
    };
    for (const auto& cycles : scripts) {
        FastBodyText fast("<body>\r\n ");
        PlainBodyText plain("<body>\r\n ");
        for (const std::string& cycle : cycles) {
            fast.Append(cycle);
            fast.EndCycle();
            plain.Append(cycle);
            plain.EndCycle();
        }
        EXPECT_EQ(fast.Take(), plain.Take()) << cycles.front();
    }
}

TEST(BodyTextTest, JoinsOnlyNextToBlockElements) {
    PlainBodyText plain("");
    plain.Append("<b>x</b> <i>y</i> <p>z</p> <td> <a>w</a> <BR/> <img>");
    plain.EndCycle();
    EXPECT_EQ(plain.Take(), "<b>x</b> <i>y</i><p>z</p><td><a>w</a><BR/><img>");
}

}  // namespace
}  // namespace sapwick
