// Every document of the Word corpus at every level: the run ends, the result is a compact
// document, no visible word or picture of the body is lost or glued to its neighbour, the page
// keeps its structure, and its markup is clean and survives a second pass.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine_fixture.h"
#include "sapwick/document_facts.h"
#include "sapwick/files/text_file.h"
#include "sapwick/verify/document_check.h"
#include "sapwick/verify/document_words.h"
#include "sapwick/verify/markup_faults.h"

namespace sapwick {
namespace {

namespace fs = std::filesystem;
using testing::kAllLevels;
using testing::LevelName;

TEST(CorpusTest, NoWordPictureLinkTableOrLineBreakIsLostAtAnyLevel) {
    const std::vector<fs::path> documents = testing::CorpusDocuments();
    if (documents.empty()) GTEST_SKIP() << "the Word corpus is not at " << testing::CorpusFolder();
    for (const fs::path& path : documents) {
        const std::string input = ReadTextDocument(path).text;
        ASSERT_FALSE(input.empty()) << path;
        const std::vector<std::string> pictures = verify::PictureSources(verify::BodyOf(input));
        for (const FormattingLevel level : kAllLevels) {
            SCOPED_TRACE(path.filename().string() + " at " + LevelName(level));
            const std::string result = testing::OptimizeDocumentText(input, level);
            ASSERT_EQ(
                result.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n",
                             0),
                0u);
            const std::string_view body = verify::BodyOf(result);
            EXPECT_EQ(verify::OfficeTags(body), std::vector<std::string>{});
            const verify::DocumentCheck check = verify::CompareDocuments(input, result);
            EXPECT_EQ(check.words.changed, 0u) << verify::Summary(check);
            EXPECT_EQ(verify::PictureSources(body), pictures);
            // The page around the words: links to bookmarks, tables, line breaks, and no tag
            // that carries text cut out of another attribute's value.
            EXPECT_EQ(check.brokenLinks, 0u) << verify::Summary(check);
            EXPECT_EQ(check.lostTables + check.lostRows + check.lostCells, 0u)
                << verify::Summary(check);
            EXPECT_EQ(check.lostLineBreaks, 0u) << verify::Summary(check);
            EXPECT_EQ(check.strayTextTags, 0u) << verify::Summary(check);
        }
    }
}

// What validators, browsers and a second run see of every result: no Office namespace tag, no
// closing span without its span, the charset a browser takes from the document, and a style
// sheet and words that a second pass at the same level keeps.
TEST(CorpusTest, ResultsAreCleanMarkupThatASecondPassKeeps) {
    const std::vector<fs::path> documents = testing::CorpusDocuments();
    if (documents.empty()) GTEST_SKIP() << "the Word corpus is not at " << testing::CorpusFolder();
    for (const fs::path& path : documents) {
        const std::string input = ReadTextDocument(path).text;
        ASSERT_FALSE(input.empty()) << path;
        const std::string browserCharset = testing::BrowserCharset(input);
        for (const FormattingLevel level : kAllLevels) {
            SCOPED_TRACE(path.filename().string() + " at " + LevelName(level));
            const std::string result = testing::OptimizeDocumentText(input, level);
            const std::string_view body = verify::BodyOf(result);
            EXPECT_EQ(verify::NamespaceTags(body), std::vector<std::string>{});
            EXPECT_EQ(verify::StrayClosingSpans(body), 0u);
            if (!browserCharset.empty()) {
                EXPECT_EQ(AsciiLower(testing::MetaCharset(result)), AsciiLower(browserCharset));
            }
            const std::string second = testing::OptimizeDocumentText(result, level);
            EXPECT_EQ(verify::StyleSheetOf(second), verify::StyleSheetOf(result));
            const verify::DocumentCheck again = verify::CompareDocuments(result, second);
            EXPECT_EQ(again.words.changed, 0u) << verify::Summary(again);
        }
    }
}

}  // namespace
}  // namespace sapwick
