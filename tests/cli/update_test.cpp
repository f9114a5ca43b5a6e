// --update continues a run: a document whose result is in place, complete with its pictures and
// newer than the document is left as it is; any other is optimized again. And a file in the
// output folder that is no result of this program is never written over without --force.
#include <gtest/gtest.h>

#include <chrono>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

class UpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteDocumentWithPictures(docs / "report.htm");
        WriteBytes(docs / "plain.htm", WordDocument("<p class=MsoNormal>Plain</p>"));
        WriteBytes(docs / "other.htm", WordDocument("<p class=MsoNormal>Other</p>"));
        // The documents were written well before their results will be.
        for (const char* name : {"report.htm", "plain.htm", "other.htm"})
            fs::last_write_time(docs / name,
                                fs::last_write_time(docs / name) - std::chrono::hours(1));
    }

    CliRun Run(std::vector<std::string> options) {
        for (const char* name : {"report.htm", "plain.htm", "other.htm"})
            options.push_back(name);
        return RunCli(options, docs);
    }

    TempFolder temp;
    const fs::path docs = temp / "docs";
    const fs::path out = temp / "out";
};

TEST_F(UpdateTest, CompleteNewerResultsAreLeftAndTheOthersAreMadeAgain) {
    ASSERT_EQ(Run({"--out-dir", "../out"}).exitCode, 0);
    const auto stored = FolderContents(out);
    const auto storedAt = fs::last_write_time(out / "plain.htm");

    const CliRun again = Run({"--out-dir", "../out", "--update"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err,
              "report.htm: up to date, left as it is\n"
              "plain.htm: up to date, left as it is\n"
              "other.htm: up to date, left as it is\n");
    EXPECT_EQ(fs::last_write_time(out / "plain.htm"), storedAt) << "not even rewritten";

    // A document changed since, a result that lost a picture, a result that is gone (a run
    // stopped before it): each is made again, and only these.
    fs::last_write_time(docs / "plain.htm",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    fs::remove(out / "report" / "image002.gif");
    fs::remove(out / "other.htm");
    const CliRun update = Run({"--out-dir", "../out", "--update", "--stats"});
    EXPECT_EQ(update.exitCode, 0);
    EXPECT_EQ(StatsSummary(update.err),
              (std::vector<std::string>{"report.htm", "plain.htm", "other.htm",
                                        "{\"files\":3,\"failed\":0,\"skipped\":0"}));
    EXPECT_EQ(FolderContents(out), stored);
    EXPECT_EQ(Run({"--out-dir", "../out", "--update", "-q"}).err, "");
}

TEST_F(UpdateTest, PrefixAndOutputFilesAreUpdatedToo) {
    ASSERT_EQ(Run({"--prefix"}).exitCode, 0);
    EXPECT_EQ(Run({"--prefix", "--update"}).err,
              "report.htm: up to date, left as it is\n"
              "plain.htm: up to date, left as it is\n"
              "other.htm: up to date, left as it is\n");
    ASSERT_EQ(RunCli({"-o", "../saved.htm", "report.htm"}, docs).exitCode, 0);
    EXPECT_EQ(RunCli({"--update", "-o", "../saved.htm", "report.htm"}, docs).err,
              "report.htm: up to date, left as it is\n");
    // A file there that is not a result of this program is no result to keep.
    WriteBytes(temp / "mine.htm", "<html>my own page</html>");
    fs::last_write_time(temp / "mine.htm",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(RunCli({"--update", "-o", "../mine.htm", "report.htm"}, docs).err, "");
    EXPECT_EQ(ReadBytes(temp / "mine.htm").rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
}

TEST_F(UpdateTest, UpdateNeedsResultsOfTheirOwn) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--update", "report.htm"},
                                               {"--update", "--replace", "report.htm"},
                                               {"--update", "-o", "-", "report.htm"}}) {
        const CliRun run = RunCli(arguments, docs);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(Lines(run.err).front(),
                  "sapwick-cli: --update needs results in files of their own: -o, --prefix or "
                  "--out-dir");
    }
}

TEST_F(UpdateTest, AFileInTheOutputFolderThatIsNoResultIsNotWrittenOver) {
    WriteBytes(out / "plain.htm", "<html><body>someone's own page</body></html>");
    const CliRun run = Run({"--out-dir", "../out"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "plain.htm: its result ../out/plain.htm would replace a file that is no result of "
              "sapwick-cli (--force replaces it)\n");
    EXPECT_EQ(ReadBytes(out / "plain.htm"), "<html><body>someone's own page</body></html>");
    EXPECT_TRUE(fs::exists(out / "report.htm"));
    EXPECT_TRUE(fs::exists(out / "other.htm"));
    // Its own results it writes over, as a second run does; --force writes over any.
    EXPECT_EQ(Run({"--out-dir", "../out", "--force", "-q"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(out / "plain.htm"), RunCli({"plain.htm"}, docs).out);
    EXPECT_EQ(Run({"--out-dir", "../out"}).exitCode, 0);
}

}  // namespace
}  // namespace sapwick::cli_testing
