// Every document of the Word corpus at every level: the run ends, the result is a compact
// document, no visible word or picture of the body is lost or glued to its neighbour, and the
// page keeps its structure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document_check.h"
#include "document_words.h"
#include "engine_fixture.h"
#include "text_file.h"

namespace sapwick {
namespace {

namespace fs = std::filesystem;
using testing::kAllLevels;
using testing::LevelName;

fs::path CorpusFolder() {
    return fs::path(SAPWICK_SOURCE_DIR) / ".." / "shared" / "corpus";
}

// The documents that MANIFEST.tsv lists (its second column), in its order.
std::vector<fs::path> CorpusDocuments() {
    std::vector<fs::path> documents;
    std::ifstream manifest(CorpusFolder() / "MANIFEST.tsv");
    std::string line;
    std::getline(manifest, line);  // the column names
    while (std::getline(manifest, line)) {
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        documents.push_back(CorpusFolder() / line.substr(first + 1, second - first - 1));
    }
    return documents;
}

TEST(CorpusTest, NoWordPictureLinkTableOrLineBreakIsLostAtAnyLevel) {
    const std::vector<fs::path> documents = CorpusDocuments();
    if (documents.empty()) GTEST_SKIP() << "the Word corpus is not at " << CorpusFolder();
    for (const fs::path& path : documents) {
        const std::string input = LoadTextFile(path);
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
