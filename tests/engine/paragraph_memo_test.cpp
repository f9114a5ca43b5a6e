#include "paragraph_memo.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sapwick {
namespace {

using testing::OptimizeDocumentText;
using testing::RecordingCopier;

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A document large enough to have a memo of its paragraphs: the same paragraph, times times.
std::string LargeDocument(std::string_view bodyStart, std::string_view paragraph,
                          std::size_t times) {
    std::string document = std::string(testing::kTestHead) + "<body>";
    document.append(bodyStart);
    for (std::size_t i = 0; i < times; ++i)
        document.append(paragraph).append("\r\n");
    return document.append("</body></html>");
}

TEST(ParagraphMemoTest, FindsOnlyTheParagraphKeptAndHoldsNoMoreThanItsBudget) {
    ParagraphMemo::Entry outcome;
    outcome.written = true;
    outcome.tags = 1;
    ParagraphMemo memo(40);
    memo.Keep("<p>one</p>", "<p>1</p>", outcome);
    ASSERT_NE(memo.Find("<p>one</p>"), nullptr);
    EXPECT_EQ(memo.Find("<p>one</p>")->rewritten, "<p>1</p>");
    EXPECT_EQ(memo.Find("<p>one</p>")->tags, 1);
    EXPECT_EQ(memo.Find("<p>One</p>"), nullptr);
    EXPECT_EQ(memo.Find("<p>one</p> "), nullptr);
    // Past the budget (18 bytes held, 26 more asked for) nothing more is kept.
    memo.Keep("<p>twelve bytes</p>", "<p>12</p>", outcome);
    EXPECT_EQ(memo.Find("<p>twelve bytes</p>"), nullptr);
    // A memo without a budget keeps nothing, and no paragraph over 512 bytes is kept.
    ParagraphMemo none;
    none.Keep("<p>one</p>", "<p>1</p>", outcome);
    EXPECT_EQ(none.Find("<p>one</p>"), nullptr);
    ParagraphMemo large(1 << 20);
    const std::string longParagraph = "<p>" + std::string(510, 'x') + "</p>";
    large.Keep(longParagraph, "<p>x</p>", outcome);
    EXPECT_EQ(large.Find(longParagraph), nullptr);
    EXPECT_FALSE(large.Keeps(longParagraph));
}

// A paragraph met again is looked up, but what the body around it decides is not: a closing
// span tag closes the span opened before the first paragraph only, and goes from every other.
TEST(ParagraphMemoTest, AParagraphMetAgainStillClosesOnlyWhatIsOpen) {
    const std::string document =
        LargeDocument("<span style='color:red'>", "<p class=MsoNormal>x</span>y</p>", 9000);
    const std::string result = OptimizeDocumentText(document, FormattingLevel::Maximum);
    EXPECT_EQ(Occurrences(result, "<p>x</span>y</p>"), 1u);
    EXPECT_EQ(Occurrences(result, "<p>xy</p>"), 8999u);
    EXPECT_EQ(Occurrences(result, "</span>"), 1u);
}

// A paragraph met again still leaves its span open: each of the three closing span tags after
// the last one closes one of them, as in a document too small for the memo.
TEST(ParagraphMemoTest, AParagraphMetAgainStillLeavesItsSpanOpen) {
    std::string document =
        LargeDocument("", "<p class=MsoNormal><span style='color:red'>x</p>", 9000);
    document.insert(document.rfind("</body>"), "</span></span></span>");
    const std::string result = OptimizeDocumentText(document, FormattingLevel::Maximum);
    EXPECT_EQ(Occurrences(result, "<p><span style='color:red'>x</p>"), 9000u);
    EXPECT_EQ(Occurrences(result, "</span>"), 3u);
}

// A picture's paragraph is rewritten every time: each of its pictures goes to the copier.
TEST(ParagraphMemoTest, EveryPictureOfARepeatedParagraphGoesToTheCopier) {
    const std::string document =
        LargeDocument("", "<p class=MsoNormal><img src=\"report_files/image001.gif\"></p>", 6000);
    RecordingCopier copier;
    OptimizeOptions options;
    options.level = FormattingLevel::Clean;
    options.pictures = PictureStorage::BatchCopy(copier, "report.htm");
    std::string text = document;
    OptimizeDocument(text, options);
    EXPECT_EQ(copier.copies.size(), 6000u);
    EXPECT_EQ(Occurrences(text, "<img src=\"report/image001.gif\">"), 6000u);
}

}  // namespace
}  // namespace sapwick
