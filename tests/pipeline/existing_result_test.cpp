// What stands at a result's name before a run writes it: nothing, a result of this program with
// or without all its pictures, or someone else's file.
#include <gtest/gtest.h>

#include <chrono>

#include "sapwick/pipeline/existing_result.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

// A result as the optimizer writes it, showing two pictures of its own and two that are not.
constexpr char kResult[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
    "<title>r</title>\r\n"
    "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
    "<STYLE TYPE=\"text/css\">\r\np "
    "{font-size:12.0pt;}\r\n</style>\r\n</head>\r\n<body>\r\n<p><img src=\"r/one.gif\"> <img "
    "src=\"r/two%20words.gif\"> "
    "<img src=\"http://example.org/far.gif\"> <img src=\"../up.gif\"></p>\r\n</body></html>\r\n";

TEST(ExistingResultTest, TellsNothingOursAndOthersApart) {
    TempFolder temp;
    WriteBytes(temp / "r.htm", kResult);
    WriteBytes(temp / "r" / "one.gif", "GIF89a");
    // Pictures that lead out of the folder are not its own: only the two inside count.
    EXPECT_EQ(LookAtResult(temp / "r.htm"), ExistingResult::Incomplete);
    WriteBytes(temp / "r" / "two words.gif", "GIF89a");
    EXPECT_EQ(LookAtResult(temp / "r.htm"), ExistingResult::Complete);
    fs::remove(temp / "r" / "one.gif");
    fs::create_directory(temp / "r" / "one.gif");
    EXPECT_EQ(LookAtResult(temp / "r.htm"), ExistingResult::Incomplete) << "a folder is no picture";

    WriteBytes(temp / "word.htm", WordDocument("<p class=MsoNormal>a</p>"));
    EXPECT_EQ(LookAtResult(temp / "word.htm"), ExistingResult::Foreign);
    WriteBytes(temp / "notes.htm", "");
    EXPECT_EQ(LookAtResult(temp / "notes.htm"), ExistingResult::Foreign);
    EXPECT_EQ(LookAtResult(temp / "missing.htm"), ExistingResult::None);
    EXPECT_EQ(LookAtResult(temp / "r"), ExistingResult::None);
}

TEST(ExistingResultTest, AResultIsUpToDateOnlyWhenNewerThanItsDocument) {
    TempFolder temp;
    WriteBytes(temp / "d.htm", WordDocument("<p class=MsoNormal>a</p>"));
    WriteBytes(temp / "r.htm", kResult);
    WriteBytes(temp / "r" / "one.gif", "GIF89a");
    WriteBytes(temp / "r" / "two words.gif", "GIF89a");
    const auto now = fs::last_write_time(temp / "r.htm");
    fs::last_write_time(temp / "d.htm", now - std::chrono::seconds(1));
    EXPECT_TRUE(ResultIsUpToDate(temp / "d.htm", temp / "r.htm"));
    fs::last_write_time(temp / "d.htm", now);
    EXPECT_FALSE(ResultIsUpToDate(temp / "d.htm", temp / "r.htm")) << "as old is not newer";
    EXPECT_FALSE(ResultIsUpToDate(temp / "missing.htm", temp / "r.htm"));
}

// A document that shows a picture it does not have gets a result that lacks it too: that result
// is as complete as it can be, until the picture is there.
TEST(ExistingResultTest, APictureTheDocumentLacksIsNotAskedOfItsResult) {
    TempFolder temp;
    WriteBytes(temp / "d.htm", WordDocument("<p class=MsoNormal><img src=\"d_files/one.gif\">"
                                            "<img src=\"d_files/two words.gif\"></p>"));
    WriteBytes(temp / "d_files" / "two words.gif", "GIF89a");
    WriteBytes(temp / "r.htm", kResult);
    WriteBytes(temp / "r" / "two words.gif", "GIF89a");
    fs::last_write_time(temp / "d.htm",
                        fs::last_write_time(temp / "r.htm") - std::chrono::hours(1));
    EXPECT_EQ(LookAtResult(temp / "r.htm"), ExistingResult::Incomplete);
    EXPECT_TRUE(ResultIsUpToDate(temp / "d.htm", temp / "r.htm"));
    WriteBytes(temp / "d_files" / "one.gif", "GIF89a");
    fs::last_write_time(temp / "d.htm",
                        fs::last_write_time(temp / "r.htm") - std::chrono::hours(1));
    EXPECT_FALSE(ResultIsUpToDate(temp / "d.htm", temp / "r.htm"));
}

}  // namespace
}  // namespace sapwick::testing
