// Where each batch mode puts a result, and saving with pictures outside the window.
#include <gtest/gtest.h>

#include "sapwick/pipeline/batch_result_path.h"
#include "sapwick/pipeline/save_with_images.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

// The two folders differ so that the result shows which one a mode used: a.htm stays under /docs
// for the first two and moves to /out for OtherFolder. AskEachFile gives an empty path, since its
// place is known only once someone has answered.
TEST(BatchResultPathTest, NamesTheFileThatReceivesTheResult) {
    const struct {
        BatchMode mode;
        const char* expected;
    } cases[] = {
        {BatchMode::ReplaceOriginal, "/docs/a.htm"},
        {BatchMode::PrefixOpt, "/docs/opt-a.htm"},
        {BatchMode::OtherFolder, "/out/a.htm"},
        {BatchMode::AskEachFile, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BatchResultPath(c.mode, "/docs", "/out", "a.htm").string(), c.expected);
    }
}

// The picture is found through the folder passed last, not beside the result. Its folder takes the
// result's name, so new.htm gets out/new, which the save itself has to create.
TEST(SaveDocumentWithPicturesTest, ReadsThePicturesFromTheGivenFolder) {
    TempFolder temp;
    WriteBytes(temp / "docs" / "report_files" / "image001.gif", "GIF89a one");
    fs::create_directories(temp / "out");
    const SaveResult saved =
        SaveDocumentWithPictures(WordDocument("<img src=\"report_files/image001.gif\">"),
                                 temp / "out" / "new.htm", temp / "docs");
    EXPECT_TRUE(saved.documentWritten);
    EXPECT_TRUE(saved.problems.empty());
    EXPECT_EQ(ReadBytes(temp / "out" / "new" / "image001.gif"), "GIF89a one");
    EXPECT_NE(ReadBytes(temp / "out" / "new.htm").find("src=\"new/image001.gif\""),
              std::string::npos);
}

}  // namespace
}  // namespace sapwick::testing
