// Inputs no Word document holds: the run ends, nothing crashes, and the results are what the
// rules make of them.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::OptimizeBody;
using testing::OptimizeDocumentText;

constexpr FormattingLevel kApproximate = FormattingLevel::Approximate;

TEST(BadInputTest, BrokenBodies) {
    const std::pair<std::string, std::string> cases[] = {
        {"<", ""},
        {"<b", "<b>"},
        {"<p class=x", ""},
        {"a<!-- b", "a"},
        {"<h1>a</h1><!-- <p>never closed", "<h1>a</h1>\r\n"},
        {std::string("<h1>a\0b</h1>\0</html>", 20), std::string("<h1>a\0b</h1>\r\n\0</html>", 22)},
        {"<..><h1>x</h1>", "<..><h1>x</h1>\r\n"},
        {"<span lang=x>a</span", "a..>"},
        {"<td", "<td>"},
        {"<table><td", "<table>\r\n<td>"},
        {"</p></p></p>", ""},
        {"<p>x</P></p>", "<p>x</p>\r\n"},
        {"<p>x</P>y</p>", "<p>x</p>y</p>\r\n"},
        {"<img src=\"a.gif\"", "<img src=\"a.gif\">\r\n"},
        {">>>", ""},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(OptimizeBody(body, kApproximate), expected) << body;
}

TEST(BadInputTest, TagsCutShortByTheEndOfTheChunk) {
    // A paragraph start tag that runs into the chunk's end marker has no content left to take:
    // it is an empty paragraph, put together without the marker's bytes.
    EXPECT_EQ(OptimizeBody("<p", FormattingLevel::Maximum), "<p>&nbsp;</p>\r\n");
    EXPECT_EQ(OptimizeBody("<p", kApproximate), "");
    EXPECT_EQ(OptimizeBody("<h1>a</h1><p class=x", FormattingLevel::Maximum),
              "<h1>a</h1>\r\n<p>&nbsp;</p>\r\n");
    // The document begins with its body tag: no room in front of the first paragraph.
    const std::string result = OptimizeDocumentText("<body><p>a</td>", kApproximate);
    EXPECT_EQ(result.substr(result.find("<body>")), "<body>\r\n<p>a</p>\r\n</td>\r\n");
}

TEST(BadInputTest, TextsWithoutABody) {
    for (const std::string& text :
         {std::string(), std::string("<"), std::string(1000, '<'), std::string("\0\0", 2)}) {
        EXPECT_EQ(OptimizeDocumentText(text, kApproximate), text);
    }
}

TEST(BadInputTest, HugeTextWithoutTags) {
    const std::string text = "<body>" + std::string(std::size_t{100} * 1024 * 1024, 'a');
    const std::string result = OptimizeDocumentText(text, kApproximate);
    // One chunk, whose only tag is the end marker: the text before it is not written.
    EXPECT_EQ(result.substr(result.size() - 8), "<body>\r\n");
}

TEST(BadInputTest, ManyOpenTagsAndUnmatchedSpans) {
    EXPECT_NO_THROW(OptimizeBody(std::string(200000, '<'), kApproximate));
    std::string spans;
    for (int i = 0; i < 5000; ++i)
        spans += "<span lang=x>w ";
    const std::string result = OptimizeBody(spans + "</html>", kApproximate);
    EXPECT_EQ(result.substr(result.size() - 7), "</html>");
    std::string nested;
    for (int i = 0; i < 3000; ++i)
        nested += "<p><span style='color:red'>";
    EXPECT_NO_THROW(OptimizeBody(nested, FormattingLevel::Maximum));
}

}  // namespace
}  // namespace sapwick
