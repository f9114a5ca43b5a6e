// The documents opened last and the folder last used, kept beside the settings file.
#include "sapwick/workflow/recent_files.h"

#include <gtest/gtest.h>

#include "sapwick/workflow/settings.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// Checks how the list of recent files is written as text and parsed again, and how opening
// documents changes the list and its file. The text has a heading line, then a folder line and one
// line for each file, and parsing it gives an equal value back. Parsing skips lines it does not
// know and keeps the first eight files. The later tests look at the list in the window and use a
// second bench that reads what the first one stored.
TEST(RecentFilesTest, TheTextHoldsTheFolderAndTheFilesTheLastOpenedFirst) {
    const RecentFiles recent{"/home/u/Документы", {"/home/u/Документы/b.htm", "/tmp/a b.htm"}};
    const std::string text =
        "Sapwick recent files\n"
        "folder=/home/u/Документы\n"
        "file=/home/u/Документы/b.htm\n"
        "file=/tmp/a b.htm\n";
    EXPECT_EQ(RecentFilesText(recent), text);
    EXPECT_EQ(ParseRecentFiles(text), recent);
}

TEST(RecentFilesTest, WhatCannotBeReadBackIsLeftOut) {
    // A line break in a name would make two lines of it.
    EXPECT_EQ(RecentFilesText({"/a\nb", {"/x\r.htm", "/ok.htm"}}),
              "Sapwick recent files\nfile=/ok.htm\n");
    // Keys are matched by case, so FILE= is skipped, and file= without a name adds nothing. A last
    // line without a line break still counts, as /yes.htm shows. Of nine files the ninth is
    // dropped, the one furthest down the list.
    const struct {
        const char* what;
        std::string text;
        RecentFiles recent;
    } cases[] = {
        {"empty", "", {}},
        {"lines of other kinds",
         "junk\nfile=\nfolder=/f\nFILE=/no.htm\nfile=/yes.htm",
         {"/f", {"/yes.htm"}}},
        {"the last folder counts", "folder=/one\nfolder=/two\n", {"/two", {}}},
        {"no more than eight files",
         "file=/1\nfile=/2\nfile=/3\nfile=/4\nfile=/5\nfile=/6\nfile=/7\nfile=/8\nfile=/9\n",
         {"", {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRecentFiles(c.text), c.recent) << c.what;
    }
}

TEST(RecentFilesTest, AnOpenedDocumentHeadsTheListOnceAndTheListIsKept) {
    Workbench bench;
    ReadSettings(bench.app);
    ReadRecentFiles(bench.app);
    EXPECT_TRUE(bench.window.recentFiles.empty());
    const fs::path docs = bench.temp / "docs";
    for (int i = 1; i <= 10; ++i) {
        const fs::path path = docs / ("page" + std::to_string(i) + ".htm");
        WriteBytes(path, WordDocument("<p>x</p>"));
        bench.Open(path.string());
    }
    bench.Open((docs / "page9.htm").string());  // once more: to the top, not twice
    // Ten opens with room for eight leave page10 down to page3. Opening page9 again moves it above
    // page10 and pushes nothing out, so page3 is still the last.
    const std::vector<std::string> expected = {
        (docs / "page9.htm").string(), (docs / "page10.htm").string(),
        (docs / "page8.htm").string(), (docs / "page7.htm").string(),
        (docs / "page6.htm").string(), (docs / "page5.htm").string(),
        (docs / "page4.htm").string(), (docs / "page3.htm").string(),
    };
    EXPECT_EQ(bench.window.recentFiles, expected);
    NoteLastFolder(bench.app, docs);

    // A second bench stands for the next start of the program. It has a temporary folder of its
    // own, so executableFolder is pointed at the first one, where the list was stored.
    Workbench next;
    next.app.executableFolder = bench.temp.Path();
    ReadSettings(next.app);
    ReadRecentFiles(next.app);
    EXPECT_EQ(next.window.recentFiles, expected);
    EXPECT_EQ(next.app.state.Recent.lastFolder, docs);
}

// A refused page is not worth opening again.
TEST(RecentFilesTest, APageThatIsNotOpenedIsNotListed) {
    Workbench bench;
    ReadSettings(bench.app);
    const fs::path broken = bench.temp / "broken.htm";
    WriteBytes(broken, "no html");
    bench.Open(broken.string());
    // The first file is no HTML page and this one does not exist. Neither reaches the list, and
    // the list file is not even created.
    bench.Open((bench.temp / "missing.htm").string());
    EXPECT_TRUE(bench.window.recentFiles.empty());
    EXPECT_FALSE(fs::exists(bench.temp / "spk-recent.txt"));
}

}  // namespace
}  // namespace sapwick::testing
