// Mirroring a site: -r --out-dir with --copy-other takes the tree's other files along, --exclude
// leaves out what matches, and --parents keeps the folders of listed FILEs below the output
// folder.
#include <gtest/gtest.h>

#include <chrono>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// Builds a small site in a temporary folder, runs the command line over it, and checks the exit
// code, the messages and the files that end up in out. SetUp lays down files that belong in a
// mirror beside others that must stay out of it. Mirror starts the program in the folder above the
// site, so the paths in messages begin with site/ or out/. Where a test calls Mirror more than
// once, the order matters: each run meets the tree the run before it left.
class MirrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteDocumentWithPictures(site / "report.htm");  // its pictures in report_files/
        // Lies in the picture folder of report.htm, so it must not be taken along as an other
        // file, although it is no picture of the page.
        WriteBytes(site / "report_files" / "notes.txt", "Word's own piece");
        WriteBytes(site / "style.css", "p { color: red }");
        WriteBytes(site / "docs" / "manual.pdf", "%PDF-1.4");
        WriteBytes(site / "docs" / "page.htm", WordDocument("<p class=MsoNormal>Page</p>"));
        WriteBytes(site / ".sapwick-123-style.css", "a write left by a killed run");
        // The target is relative to the link's own folder, so the link resolves to site/style.css;
        // the mirror must hold neither the link nor a second copy of the stylesheet.
        fs::create_symlink("style.css", site / "same.css");
        // Two hours back, so that a copy stamped with the time of the run could not pass for one
        // that kept its time. It also makes the copy clearly older once a test rewrites the
        // stylesheet, which is what --update looks at.
        fs::last_write_time(site / "style.css",
                            fs::last_write_time(site / "style.css") - std::chrono::hours(2));
    }

    // The extra options go before the folder name, so that site stays the last argument.
    CliRun Mirror(std::vector<std::string> more = {}) {
        std::vector<std::string> arguments = {"-r", "--out-dir", "out", "--copy-other"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.push_back("site");
        return RunCli(arguments, temp.Path());
    }

    // Must stay the first member: site and out are built from it, and members are initialised in
    // the order they are declared.
    TempFolder temp;
    const fs::path site = temp / "site";
    const fs::path out = temp / "out";
};

TEST_F(MirrorTest, OtherFilesAreCopiedBesideTheResultsWithTheirTimes) {
    const CliRun run = Mirror({"--stats"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        StatsSummary(run.err),
        (std::vector<std::string>{"site/docs/manual.pdf", "site/docs/page.htm", "site/report.htm",
                                  "site/style.css", "{\"files\":4,\"failed\":0,\"skipped\":0"}));
    // The first record is the PDF because the records come in path order, documents and copies
    // mixed.
    EXPECT_NE(Lines(run.err)[0].find("\"status\":\"copied\",\"result\":\"out/docs/manual.pdf\""),
              std::string::npos);
    // The files total counts copies as well: 4 is two documents and two copied files.
    EXPECT_NE(Lines(run.err).back().find(",\"copied\":2}"), std::string::npos) << run.err;
    auto files = FolderContents(out);
    // Each erase returns 1 only if the file was there, so the sum proves both results exist and
    // takes their contents out of the exact comparison that follows.
    EXPECT_EQ(files.erase("report.htm") + files.erase("docs/page.htm"), 2u);
    EXPECT_EQ(files, (std::map<std::string, std::string>{
                         {"docs", "<folder>"},
                         {"docs/manual.pdf", "%PDF-1.4"},
                         {"report", "<folder>"},
                         {"report/image001.gif", "GIF89a one site"},
                         {"report/image002.gif", "GIF89a two site"},
                         {"style.css", "p { color: red }"},
                     }))
        << "no picture folder's pieces, no link, no temporary";
    EXPECT_EQ(fs::last_write_time(out / "style.css"), fs::last_write_time(site / "style.css"));

    const auto mirrored = FolderContents(out);
    const CliRun again = Mirror();
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // Only the two copied files are reported as up to date; the two documents add no line.
    EXPECT_EQ(again.err,
              "site/docs/manual.pdf: up to date, left as it is\n"
              "site/style.css: up to date, left as it is\n");
    EXPECT_EQ(FolderContents(out), mirrored);
}

TEST_F(MirrorTest, ACopyWithOtherBytesIsWrittenOverOnlyWhenAsked) {
    ASSERT_EQ(Mirror().exitCode, 0);
    WriteBytes(site / "style.css", "p { color: blue }");
    const CliRun run = Mirror();
    // A refused copy makes the run fail, though the other copy is merely up to date.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "site/docs/manual.pdf: up to date, left as it is\n"
              "site/style.css: its copy out/style.css would replace a file with other bytes "
              "(--force replaces it, --update when it is older)\n");
    EXPECT_EQ(ReadBytes(out / "style.css"), "p { color: red }");
    // The copy is older than the file now: --update takes the new one.
    EXPECT_EQ(Mirror({"--update"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(out / "style.css"), "p { color: blue }");
    // A file of someone's own there, newer than the site's: only --force writes over it.
    WriteBytes(out / "docs" / "manual.pdf", "my notes");
    // The stylesheet is in step again by now, so the failure comes from manual.pdf alone.
    EXPECT_EQ(Mirror({"--update"}).exitCode, 1);
    EXPECT_EQ(ReadBytes(out / "docs" / "manual.pdf"), "my notes");
    EXPECT_EQ(Mirror({"--force"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(out / "docs" / "manual.pdf"), "%PDF-1.4");
}

TEST_F(MirrorTest, ExcludeLeavesOutFilesAndFoldersByNameOrPath) {
    WriteBytes(site / "drafts" / "old.htm", WordDocument("<p class=MsoNormal>Old</p>"));
    WriteBytes(site / "keep.bak.htm", WordDocument("<p class=MsoNormal>Backup</p>"));
    const CliRun run =
        Mirror({"--exclude", "drafts", "--exclude", "*.bak.htm", "--exclude", "docs/*.pdf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The path pattern must take the PDF alone and leave its folder and the page beside it.
    EXPECT_TRUE(fs::exists(out / "docs" / "page.htm"));
    for (const char* left : {"drafts", "keep.bak.htm", "docs/manual.pdf"})
        EXPECT_FALSE(fs::exists(out / left)) << left;
    // FILEs given by name are matched by their names too.
    const CliRun named =
        RunCli({"--prefix", "--exclude", "*.bak.htm", "site/keep.bak.htm", "site/report.htm"},
               temp.Path());
    // A listed file that is excluded is no failure, even when it was named outright.
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_FALSE(fs::exists(site / "opt-keep.bak.htm"));
    EXPECT_TRUE(fs::exists(site / "opt-report.htm"));
}

TEST_F(MirrorTest, ParentsKeepTheFoldersOfListedFiles) {
    // The leading ./ must not show in the output path, and the last name is refused for where it
    // lies, before it matters that no such file exists.
    const std::string list = "./site/report.htm\nsite/docs/page.htm\n../elsewhere.htm\n";
    const CliRun run =
        RunCli({"--files-from", "-", "--parents", "--out-dir", "out"}, temp.Path(), list);
    // One refused name fails the run, but the other two are still written.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "../elsewhere.htm: with --parents a FILE must lie below the current folder\n");
    EXPECT_TRUE(fs::exists(out / "site" / "report.htm"));
    EXPECT_TRUE(fs::exists(out / "site" / "report" / "image001.gif"));
    EXPECT_TRUE(fs::exists(out / "site" / "docs" / "page.htm"));
}

TEST_F(MirrorTest, CopyOtherAndParentsNeedTheirModes) {
    // The first case lacks -r, the second lacks --out-dir, the third has --parents without
    // --out-dir.
    for (const auto& [arguments, error] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--copy-other", "--out-dir", "out", "site/report.htm"},
              "--copy-other goes with -r and --out-dir"},
             {{"-r", "--copy-other", "--prefix", "site"},
              "--copy-other goes with -r and --out-dir"},
             {{"--parents", "--prefix", "site/report.htm"}, "--parents goes with --out-dir"},
         }) {
        const CliRun run = RunCli(arguments, temp.Path());
        EXPECT_EQ(run.exitCode, 2);
        // Just the first line is compared, so the test does not fix what may follow it.
        EXPECT_EQ(Lines(run.err).front(), "sapwick-cli: " + error);
    }
}

}  // namespace
}  // namespace sapwick::cli_testing
