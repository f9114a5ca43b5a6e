#include "body_loop.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "plain_count.h"

namespace sapwick {
namespace {

using testing::OptimizeBody;

constexpr FormattingLevel kApproximate = FormattingLevel::Approximate;

// How many chunks the walk cut the body into: every chunk's end marker adds one tag.
std::int64_t ChunkCount(const std::string& rest) {
    OptimizeResult counters;
    OptimizeBody(rest, kApproximate, &counters);
    return counters.tagsBefore - (PlainCount(rest, "<") - PlainCount(rest, "</"));
}

TEST(BodyLoopTest, ChunksEndAfterAParagraphClosingTag) {
    const std::string exact = "<p>" + std::string(9989, 'a') + "</p></html>";  // 10000
    EXPECT_EQ(ChunkCount(exact), 1);
    const std::string longer = "<p>" + std::string(9996, 'a') + "</p><p>b</p></html>";
    EXPECT_EQ(ChunkCount(longer), 2);
    // A "</p>" that straddles the cut after 9999 characters is not found there.
    const std::string straddling =
        std::string(9996, 'a') + "</p>" + std::string(10, 'b') + "</p></html>";
    EXPECT_EQ(ChunkCount(straddling), 2);
    EXPECT_EQ(ChunkCount(std::string(9996, 'a') + "</p>" + std::string(10, 'b') + "</html>"), 1);
}

TEST(BodyLoopTest, CountsTagsBeforeAndAfter) {
    OptimizeResult counters;
    OptimizeBody("<p class=x><span lang=RU>a</span><o:p></o:p></p><br clear=all></html>",
                 kApproximate, &counters);
    // Before: <p>, <span>, <o:p>, <br>, </html>'s "<" net of closing tags = 4, plus the marker.
    EXPECT_EQ(counters.tagsBefore, 5);
    // After: "<p>a</p>" (1), "<br>" (1), "</html>" (0); the walk ends there, before the marker.
    EXPECT_EQ(counters.tagsAfter, 2);
    // The difference does not depend on how many chunks the body took.
    OptimizeResult one;
    OptimizeResult two;
    const std::string paragraph = "<p>" + std::string(5000, 'x') + "</p>";
    OptimizeBody(paragraph + "</html>", kApproximate, &one);
    OptimizeBody(paragraph + paragraph + paragraph + "</html>", kApproximate, &two);
    EXPECT_EQ(one.tagsBefore - one.tagsAfter, two.tagsBefore - two.tagsAfter);
}

TEST(BodyLoopTest, RewritesTheBodyTagByTag) {
    struct Case {
        const char* name;
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"line breaks inside tags", "<p\r\nclass=MsoNormal\r\nalign=center>x</p></html>",
         "<p align=center>x</p>\r\n</html>"},
        {"unix line breaks", "<p\nclass=x\nalign=center>a\nb</p></html>",
         "<p align=center>a b</p>\r\n</html>"},
        {"font-size with a blank", "<span style='font-size: 14.0pt'>x</span></html>",
         "<span style='font-size:14.0pt'>x</span></html>"},
        {"no-break space byte becomes a blank, the entity stays",
         "<h1>a\xA0"
         "b&nbsp;c</h1></html>",
         "<h1>a b&nbsp;c</h1>\r\n</html>"},
        {"a <..> of the document begins no tag: it is text, and the chunk goes on",
         "<h1>a</h1><..><h2>kept</h2></html>", "<h1>a</h1>\r\n<..><h2>kept</h2>\r\n</html>"},
        {"text after the closing html tag goes", "<h1>a</h1></HTML>tail", "<h1>a</h1>\r\n</html>"},
        {"an opening html tag ends the body", "<h1>a</h1><html><h1>b</h1>", "<h1>a</h1>\r\n<html>"},
        {"no html tag: the body ends with the text", "<h1>a</h1>", "<h1>a</h1>\r\n"},
        {"the text run before the end marker is not written", "<h1>a</h1>tail", "<h1>a</h1>\r\n"},
        {"a blank before a block element goes", "<b>x</b>  <br></html>", "<b>x</b><br></html>"},
        {"a blank between inline elements stays", "<b>x</b>  <i>y</i></html>",
         "<b>x</b> <i>y</i></html>"},
        {"a stray closing paragraph tag goes alone", "<h1>a</h1></p><p>b</p></html>",
         "<h1>a</h1>\r\n<p>b</p>\r\n</html>"},
        // A "<" that begins no tag is text between the body's tags as well.
        {"a lone < between tags is text", "<h1>a</h1>1 < 2<h2>b < c</h2><td>x<3</td></html>",
         "<h1>a</h1>\r\n1 < 2<h2>b < c</h2>\r\n<td>x<3</td>\r\n</html>"},
        {"a lone < before a tag that goes", "<h1>1 <<o:p></o:p>2</h1></html>",
         "<h1>1 &lt;2</h1>\r\n</html>"},
        {"a lone < is text of the run before the end marker", "<h1>a</h1> 1 < 2", "<h1>a</h1>\r\n"},
        {"a < before a letter runs into the end marker", "<h1>a</h1> 1 <b", "<h1>a</h1>\r\n 1 <b>"},
        {"comments go whole",
         "<h1>a<!-- <p>hidden</p> -->b</h1><!--[if x]>PAGEREF<![endif]--></html>",
         "<h1>ab</h1>\r\n</html>"},
        {"an unterminated comment is cut like any tag", "<h1>a</h1><!-- x <h2>b</h2></html>",
         "<h1>a</h1>\r\nb</h2>\r\n</html>"},
        {"downlevel blocks keep their content", "<h1><![if !vml]>a<![endif]></h1></html>",
         "<h1>a</h1>\r\n</html>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptimizeBody(c.body, kApproximate), c.expected) << c.name;
}

TEST(BodyLoopTest, NoBreakSpaceOfUtf8DocumentsIsTwoBytes) {
    // "Р" in UTF-8 is D0 A0: only the pair C2 A0 is a no-break space there.
    for (const char* head : {"<meta content='text/html; charset=utf-8'>",
                             "<meta content='text/html; charset=UNICODE'>",
                             "<meta content='text/html; charset=utf-16le'>",
                             "\xEF\xBB\xBF<meta content='text/html; charset=windows-1251'>"}) {
        const std::string text = std::string(head) +
                                 "<body><h1>\xD0\xA0"
                                 "a\xC2\xA0"
                                 "b</h1></html>";
        const std::string result = testing::OptimizeDocumentText(text, kApproximate);
        EXPECT_NE(result.find("<h1>\xD0\xA0"
                              "a b</h1>"),
                  std::string::npos)
            << head;
    }
    const std::string single = testing::OptimizeDocumentText(
        "<body><h1>a\xA0"
        "b\xC2</h1></html>",
        kApproximate);
    EXPECT_NE(single.find("<h1>a b\xC2</h1>"), std::string::npos);
}

TEST(BodyLoopTest, CommentsStillCountAsRemovedTags) {
    OptimizeResult counters;
    OptimizeBody("<!-- <b>x</b> --></html>", kApproximate, &counters);
    // The comment holds "<!--", "<b>", "</b>": 3 "<" less 1 "</"; "</html>" adds 0; the marker 1.
    EXPECT_EQ(counters.tagsBefore, 3);
    EXPECT_EQ(counters.tagsAfter, 0);
    std::string text = "a<!-- x -->b<!-->c<!-- y";
    TagCounters stripped;
    StripComments(stripped, text, 0);
    EXPECT_EQ(text, "abc<!-- y");
    EXPECT_EQ(stripped.tagsBefore, 2);
}

TEST(BodyLoopTest, NormalizesEveryCycleOverTheWholeBody) {
    // A run of six blanks in the first chunk is halved once per cycle: after three cycles, one.
    const std::string filler = "<p>" + std::string(9996, 'x') + "</p>";
    const std::string body = "<b>a</b>      <b>b</b>" + filler + filler + "</html>";
    const std::string result = OptimizeBody(body, kApproximate);
    EXPECT_EQ(result.substr(0, 18), "<b>a</b> <b>b</b><");
    // With only one cycle, the tag loop makes three of the six and the cycle's pass two.
    EXPECT_EQ(OptimizeBody("<b>a</b>      <b>b</b></html>", kApproximate),
              "<b>a</b>  <b>b</b></html>");
}

}  // namespace
}  // namespace sapwick
