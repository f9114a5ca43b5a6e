// The optimizer and its check read a text alike: where a "<" begins a tag, where a tag's name ends,
// which tags are blocks. Each input here is optimized at every level and the result must pass
// the check: a reader that differs from the optimizer refuses correct results or passes lost text.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "sapwick/verify/document_check.h"

namespace sapwick {
namespace {

using testing::kAllLevels;
using testing::LevelName;

TEST(CheckAgreementTest, TheCheckReadsTagsAsTheOptimizerDoes) {
    const char* bodies[] = {
        // Found by mutation: the check read the name up to a blank, ">" or "/", took the div
        // for an inline tag and refused a correct result ("'onetwo' became 'one two'").
        "<p class=MsoNormal>one<div\talign=center>two</div></p>",
        "<p class=MsoNormal>one<br\r\nstyle='mso-special-character:line-break'>two</p>",
        "<p class=MsoNormal>one<h2\fclass=x>two</h2></p>",
        // Found by mutation: both took "< b then c is kept</p" for a tag.
        "<p class=MsoNormal>if a < b then c is kept</p>",
        "<p class=MsoNormal>1<2 and 3<=4, x<\xE0</p><table><tr><td>a < b</td></tr></table>c <",
        "<p class=MsoNormal><span\tstyle='color:red'>red</span> and <b\r\nstyle=x>bold</b></p>",
        // Found by writing a page's "&lt;" bare: at Clean the span went, and the "<" began a tag
        // with the word behind it.
        "<p class=MsoNormal>a <<span lang=EN>div class=x</span> b</p>",
        // Found by mutation: a pruned span left the ">" of its wrapped closing tag.
        "<p class=MsoNormal>one<span style='color:red'></span\r\n>two</p>",
        "<p class=MsoNormal>One <st1:City w:st=on>Kiev</st1:City> two<o:p></o:p></p>",
        // Found by mutation: a page break between two words went and glued them, which the
        // check, reading the break as a line break, refused.
        "<p class=MsoNormal>page<br clear=all style='page-break-before:always'>break</p>",
        "<p class=MsoNormal><b>One</b></br><b>two</b></p>",
        "<p class=MsoNormal>one<hr size=2 width=\"100%\">two</p>",
    };
    const std::string head = std::string(testing::kTestHead) + "<body>";
    for (const char* body : bodies) {
        const std::string input = head + body + "</body></html>";
        for (const FormattingLevel level : kAllLevels) {
            const std::string result = testing::OptimizeDocumentText(input, level);
            const verify::DocumentCheck check = verify::CompareDocuments(input, result);
            EXPECT_TRUE(check.Passed())
                << body << " at " << LevelName(level) << ": " << verify::Summary(check) << "\n"
                << result;
        }
    }
}

}  // namespace
}  // namespace sapwick
