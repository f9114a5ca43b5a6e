// Every document of the Word corpus at every level: the run ends, the result is a compact
// document, no visible word or picture of the body is lost or glued to its neighbour, and the
// page keeps its structure.
#include <gtest/gtest.h>

#include <filesystem>

#include "document_check.h"
#include "document_words.h"
#include "engine_fixture.h"
#include "markup_faults.h"
#include "sapwick/files/text_file.h"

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

}  // namespace
}  // namespace sapwick
