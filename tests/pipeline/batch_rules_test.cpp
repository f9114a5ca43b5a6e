// The rules every front end checks its batch against before a document is read: each refusal
// names the document it conflicts with, and only the documents it names are refused.
#include <gtest/gtest.h>

#include "sapwick/pipeline/batch_rules.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

const char* RefusalName(BatchRefusal refusal) {
    switch (refusal) {
        case BatchRefusal::None:
            return "None";
        case BatchRefusal::Repeated:
            return "Repeated";
        case BatchRefusal::OverwritesOther:
            return "OverwritesOther";
        case BatchRefusal::ReplacesItself:
            return "ReplacesItself";
        case BatchRefusal::SharesPictureFolder:
            return "SharesPictureFolder";
    }
    return "?";
}

// The rulings as "refusal other" lines, "None" for a document let through.
std::vector<std::string> Rulings(const std::vector<PlannedResult>& documents, BatchMode mode) {
    std::vector<std::string> lines;
    for (const BatchRuling& ruling : CheckBatch(documents, RulesOf(mode))) {
        lines.push_back(ruling.refusal == BatchRefusal::None
                            ? std::string("None")
                            : RefusalName(ruling.refusal) + std::string(" ") +
                                  std::to_string(ruling.other));
    }
    return lines;
}

class BatchRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a.htm", "a.html", "b.htm", "opt-b.htm", "sub/index.htm"})
            WriteBytes(docs / name, "<html></html>");
        fs::create_directory(out);
        fs::create_symlink(docs / "a.htm", docs / "link.htm");
    }

    TempFolder temp;
    const fs::path docs = temp / "docs";
    const fs::path out = temp / "out";
};

TEST_F(BatchRulesTest, TheSameFileByAnyPathIsRefusedAfterItsFirstMention) {
    EXPECT_EQ(Rulings({{docs / "a.htm", out / "a.htm"},
                       {docs / "b.htm", out / "b.htm"},
                       {docs / "link.htm", out / "link.htm"},
                       {docs / "sub" / ".." / "a.htm", out / "x.htm"}},
                      BatchMode::OtherFolder),
              (std::vector<std::string>{"None", "None", "Repeated 0", "Repeated 0"}));
}

TEST_F(BatchRulesTest, AResultOverAnotherDocumentOrItselfIsRefusedByTheMode) {
    // opt-b.htm is b.htm's result in prefix mode and a document of the batch as well.
    EXPECT_EQ(Rulings({{docs / "b.htm", docs / "opt-b.htm"}, {docs / "opt-b.htm", docs / "x.htm"}},
                      BatchMode::PrefixOpt),
              (std::vector<std::string>{"OverwritesOther 1", "None"}));
    // An output folder that is the documents' own folder.
    EXPECT_EQ(Rulings({{docs / "a.htm", docs / "a.htm"}}, BatchMode::OtherFolder),
              (std::vector<std::string>{"ReplacesItself 0"}));
    EXPECT_EQ(Rulings({{docs / "a.htm", docs / "a.htm"}, {docs / "b.htm", docs / "b.htm"}},
                      BatchMode::ReplaceOriginal),
              (std::vector<std::string>{"None", "None"}));
    // A result through a link to the document is the document.
    EXPECT_EQ(Rulings({{docs / "a.htm", docs / "link.htm"}}, BatchMode::PrefixOpt),
              (std::vector<std::string>{"ReplacesItself 0"}));
}

TEST_F(BatchRulesTest, DocumentsWhosePicturesWouldShareAFolderAreAllRefused) {
    // index.htm and index.html of one folder both keep their pictures in OUT/index.
    WriteBytes(docs / "index.html", "<html></html>");
    WriteBytes(docs / "sub" / "index.html", "<html></html>");
    const std::vector<PlannedResult> documents = {
        {docs / "index.html", out / "index.html"},
        {docs / "b.htm", out / "b.htm"},
        {docs / "sub" / "index.htm", out / "index.htm"},
        {docs / "sub" / "index.html", out / "sub" / "index.html"},
    };
    EXPECT_EQ(Rulings(documents, BatchMode::OtherFolder),
              (std::vector<std::string>{"SharesPictureFolder 2", "None", "SharesPictureFolder 0",
                                        "None"}));
    // Only results that take their pictures along share a folder.
    EXPECT_EQ(Rulings(documents, BatchMode::PrefixOpt),
              (std::vector<std::string>{"None", "None", "None", "None"}));
}

TEST_F(BatchRulesTest, AMissingDocumentIsLeftToFailWhenItIsRead) {
    EXPECT_EQ(
        Rulings({{docs / "gone.htm", out / "gone.htm"}, {docs / "gone.html", out / "gone.html"}},
                BatchMode::OtherFolder),
        (std::vector<std::string>{"None", "None"}));
    // Its result can still be another document.
    EXPECT_EQ(Rulings({{docs / "gone.htm", docs / "b.htm"}, {docs / "b.htm", out / "b.htm"}},
                      BatchMode::OtherFolder),
              (std::vector<std::string>{"OverwritesOther 1", "None"}));
}

TEST(PictureFolderOfTest, NamesTheFolderBesideTheResult) {
    EXPECT_EQ(PictureFolderOf("/out/report.htm"), fs::path("/out/report"));
    EXPECT_EQ(PictureFolderOf("/out/README"), fs::path("/out/README_files"));
    EXPECT_EQ(PictureFolderOf("/out/.hidden.htm"), fs::path("/out/.hidden"));
    EXPECT_EQ(PictureFolderOf("/out/..htm"), fs::path("/out/..htm_files"));
}

}  // namespace
}  // namespace sapwick::testing
