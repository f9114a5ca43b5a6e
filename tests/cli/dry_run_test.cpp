// --dry-run says what a run would do and writes nothing: each document and where its result
// would go, what would fail or is up to date, and what -r leaves out and why.
#include <gtest/gtest.h>

#include <chrono>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

TEST(DryRunTest, SaysWhatWouldBeDoneAndWritesNothing) {
    TempFolder temp;
    const fs::path site = temp / "site";
    WriteDocumentWithPictures(site / "report.htm");
    // a.htm and a.html share the stem a and so the picture folder out/a; both are reported as
    // failing although neither shows a picture.
    WriteBytes(site / "a.htm", WordDocument("<p class=MsoNormal>a</p>"));
    WriteBytes(site / "a.html", WordDocument("<p class=MsoNormal>a</p>"));
    WriteBytes(site / "opt-old.htm", "an earlier result of --prefix");
    WriteBytes(site / "old.htm", WordDocument("<p class=MsoNormal>old</p>"));
    // No document is named after frames, so filelist.xml alone marks it as a picture folder.
    WriteBytes(site / "frames" / "filelist.xml", "<xml/>");
    WriteBytes(site / "style.css", "p {}");
    WriteBytes(site / "notes.bak", "kept aside");
    fs::create_symlink("a.htm", site / "link.htm");
    // Stands where the result of site/old.htm would go, without being a result of sapwick-cli.
    WriteBytes(temp / "out" / "old.htm", "<html><body>someone's own</body></html>");
    const auto before = FolderContents(temp.Path());

    const CliRun run = RunCli({"-r", "--out-dir", "out", "--copy-other", "--exclude", "*.bak",
                               "--report", "run.json", "--dry-run", "site"},
                              temp.Path());
    // The exit code stays 0 although three documents would fail: the plan itself succeeded, and it
    // goes to standard output.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The totals add up from the lines above them: to do are opt-old.htm, report.htm and
    // style.css, failing are a.htm, a.html and old.htm, left out are frames/, link.htm, notes.bak
    // and report_files/.
    EXPECT_EQ(run.out,
              "site/a.htm: would fail: conflicts with site/a.html: both would put their pictures "
              "into out/a (neither is written)\n"
              "site/a.html: would fail: conflicts with site/a.htm: both would put their pictures "
              "into out/a (neither is written)\n"
              "site/frames/: left out (Word's picture folder: it holds filelist.xml)\n"
              "site/link.htm: left out (a symbolic link)\n"
              "site/notes.bak: left out (--exclude *.bak)\n"
              "site/old.htm: would fail: its result out/old.htm would replace a file that is no "
              "result of sapwick-cli (--force replaces it)\n"
              "site/opt-old.htm -> out/opt-old.htm\n"
              "site/report.htm -> out/report.htm\n"
              "site/report_files/: left out (Word's picture folder of report.htm)\n"
              "site/style.css -> out/style.css (copied as it is)\n"
              "dry run: 3 to do, 0 up to date, 3 would fail, 4 left out; nothing was written\n");
    EXPECT_EQ(FolderContents(temp.Path()), before) << "not even the report";
}

TEST(DryRunTest, NamesTheResultsOfEveryModeAndWhatIsUpToDate) {
    TempFolder temp;
    WriteBytes(temp / "a.htm", WordDocument("<p class=MsoNormal>a</p>"));
    WriteBytes(temp / "b.htm", WordDocument("<p class=MsoNormal>b</p>"));
    // Set back an hour so that opt-a.htm, written next, is clearly newer than its source even
    // where file times are coarse; --update then finds a.htm up to date, while b.htm has no result
    // yet.
    fs::last_write_time(temp / "a.htm",
                        fs::last_write_time(temp / "a.htm") - std::chrono::hours(1));
    ASSERT_EQ(RunCli({"--prefix", "a.htm"}, temp.Path()).exitCode, 0);
    // Taken after the real --prefix run, so opt-a.htm belongs to the state that must not change.
    const auto before = FolderContents(temp.Path());
    // The last case names missing.htm, which does not exist: it is still listed with the result it
    // would have, and the exit code is 0.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> lines;
    } cases[] = {
        {{"--list", "a.htm"}, {"a.htm -> standard output"}},
        {{"--dry-run", "-o", "x.htm", "a.htm"}, {"a.htm -> x.htm"}},
        {{"--dry-run", "--replace", "a.htm"}, {"a.htm -> a.htm"}},
        {{"--dry-run", "--prefix", "--update", "a.htm", "b.htm", "missing.htm"},
         {"a.htm: up to date, left as it is", "b.htm -> opt-b.htm",
          "missing.htm -> opt-missing.htm"}},
    };
    for (const auto& c : cases) {
        // Reads two arguments, so a case needs at least that many.
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
        const CliRun run = RunCli(c.arguments, temp.Path());
        EXPECT_EQ(run.exitCode, 0);
        std::vector<std::string> lines = Lines(run.out);
        ASSERT_FALSE(lines.empty());
        // Drops the closing totals line, which the cases do not list; the check before it keeps
        // pop_back off an empty vector.
        lines.pop_back();
        EXPECT_EQ(lines, c.lines);
    }
    // One comparison after the loop covers the four runs together, as none of them may leave a
    // trace for the next.
    EXPECT_EQ(FolderContents(temp.Path()), before);
}

}  // namespace
}  // namespace sapwick::cli_testing
