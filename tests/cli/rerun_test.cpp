// Re-runs change nothing: a FILE that is already a result of this program is left as it is
// (unless --force), and so is one that another run is optimizing at the same time.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// Runs the command-line program over documents in a temporary folder and checks when a later run
// leaves them as they are. SetUp writes two documents and takes their results from standard output
// before any test replaces a file, so that a test can compare what a later run stores with those
// bytes. The tests look at exit codes, standard error and whole folder contents, since a skipped
// document is a success that must change nothing. The last two take a file lock in the test
// process itself, which plays the part of the other run.
class RerunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteDocumentWithPictures(docs / "a.htm");
        WriteBytes(docs / "b.htm", WordDocument("<p class=MsoNormal>Plain text</p>"));
        // Without --replace the result goes to standard output, so docs still holds the
        // unoptimized documents when a test begins.
        a = RunCli({"a.htm"}, docs).out;
        b = RunCli({"b.htm"}, docs).out;
    }

    TempFolder temp;
    // Must stay after temp: members are initialized in the order of their declaration, and this
    // path is made from temp.
    const fs::path docs = temp / "docs";
    std::string a;  // each FILE's result on standard output
    std::string b;
};

TEST_F(RerunTest, ASecondReplaceLeavesTheResultsAsTheyAre) {
    const CliRun first = RunCli({"--replace", "a.htm", "b.htm"}, docs);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Taken after the first run, and of the whole folder, so that a picture or a stray file
    // touched by a later run shows too.
    const auto results = FolderContents(docs);
    EXPECT_EQ(results.at("a.htm"), a);

    const CliRun second = RunCli({"--replace", "--stats", "a.htm", "b.htm"}, docs);
    EXPECT_EQ(second.exitCode, 0);
    // A skipped document counts in files and skipped but adds nothing to the sizes: two of them
    // give files 2, skipped 2 and bytes_before 0.
    EXPECT_EQ(second.err,
              "{\"file\":\"a.htm\",\"status\":\"skipped\",\"reason\":\"already optimized\"}\n"
              "{\"file\":\"b.htm\",\"status\":\"skipped\",\"reason\":\"already optimized\"}\n"
              "{\"files\":2,\"failed\":0,\"skipped\":2,\"bytes_before\":0,\"bytes_after\":0,"
              "\"tags_before\":0,\"tags_after\":0,\"stored\":0,\"pictures_copied\":0,"
              "\"pictures_skipped\":0}\n");
    const CliRun told = RunCli({"--replace", "a.htm"}, docs);
    EXPECT_EQ(told.err, "a.htm: already optimized, left as it is\n");
    EXPECT_EQ(FolderContents(docs), results);

    const CliRun quiet = RunCli({"--replace", "-q", "a.htm", "b.htm"}, docs);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "") << "-q leaves out the notes";
    EXPECT_EQ(FolderContents(docs), results);
}

// What is tricky: the result of a page about Word still says "Microsoft Word" in its text, which
// Word's own pages say too. Known by its head instead, it is left alone by every later run.
TEST_F(RerunTest, AResultWhoseTextNamesMicrosoftWordIsStillAResult) {
    WriteBytes(docs / "c.htm",
               WordDocument("<p class=MsoNormal>Pages saved by Microsoft Word shrink</p>"));
    ASSERT_EQ(RunCli({"--replace", "c.htm"}, docs).exitCode, 0);
    const std::string result = ReadBytes(docs / "c.htm");
    ASSERT_NE(result.find("Pages saved by Microsoft Word shrink"), std::string::npos);
    // The second round shows that being skipped once leaves the file just as recognizable for the
    // run after it.
    for (int run = 0; run < 2; ++run) {
        const CliRun again = RunCli({"--replace", "c.htm"}, docs);
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_EQ(again.err, "c.htm: already optimized, left as it is\n");
        EXPECT_EQ(ReadBytes(docs / "c.htm"), result) << "run " << run;
    }
}

TEST_F(RerunTest, EveryTargetLeavesAResultAlone) {
    ASSERT_EQ(RunCli({"--replace", "b.htm"}, docs).exitCode, 0);
    const auto results = FolderContents(docs);
    const std::vector<std::vector<std::string>> runs = {
        {"b.htm"},
        {"-o", "../new.htm", "b.htm"},
        {"--prefix", "b.htm"},
        {"--out-dir", "../out", "b.htm"},
    };
    for (const std::vector<std::string>& arguments : runs) {
        // In the first case this is the file name itself, because standard output is the target
        // that needs no option.
        SCOPED_TRACE(arguments.front());
        const CliRun run = RunCli(arguments, docs);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "b.htm: already optimized, left as it is\n");
    }
    // An opt-b.htm made by --prefix would show up here; what -o and --out-dir could make lies
    // outside docs and is looked for below.
    EXPECT_EQ(FolderContents(docs), results);
    EXPECT_FALSE(fs::exists(temp / "new.htm"));
    EXPECT_FALSE(fs::exists(temp / "out" / "b.htm"));
}

TEST_F(RerunTest, ForceOptimizesAResultAgain) {
    ASSERT_EQ(RunCli({"--replace", "b.htm"}, docs).exitCode, 0);
    // A copy outside docs keeps b.htm itself for the --replace step at the end.
    WriteBytes(temp / "copy.htm", b);
    // At another level than the first run's: at its own level a result comes out as it went in.
    const std::string again = RunCli({"--force", "-l", "clean", "../copy.htm"}, docs).out;
    ASSERT_FALSE(again.empty());
    EXPECT_NE(again, b) << "optimizing a result changes it";
    // Forced at the level it was made with, the result comes out byte for byte the same.
    EXPECT_EQ(RunCli({"--force", "../copy.htm"}, docs).out, b);
    const CliRun run = RunCli({"--replace", "--force", "-l", "clean", "b.htm"}, docs);
    EXPECT_EQ(run.exitCode, 0);
    // A result no longer counts as a Word document, so forcing it brings this warning, while the
    // exit code stays 0.
    EXPECT_EQ(run.err,
              "b.htm: warning: not a Microsoft Word document; the result may be unexpected\n");
    EXPECT_EQ(ReadBytes(docs / "b.htm"), again);
}

TEST_F(RerunTest, ADocumentAnotherRunIsOptimizingIsLeftAlone) {
    const std::string original = ReadBytes(docs / "a.htm");
    // The lock belongs to this open file, so it conflicts with one the program takes through its
    // own open. O_CLOEXEC keeps the descriptor out of the program when it is executed.
    const int held = ::open((docs / "a.htm").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const CliRun run = RunCli({"--replace", "--stats", "a.htm", "b.htm"}, docs);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 3u) << run.err;
    EXPECT_EQ(lines[0],
              "{\"file\":\"a.htm\",\"status\":\"skipped\",\"reason\":\"in use by another run\"}");
    // A search that may match only at position 0 tests how the line begins and leaves the sizes
    // after it open.
    EXPECT_EQ(lines[1].rfind("{\"file\":\"b.htm\",", 0), 0u);
    EXPECT_EQ(lines[2].rfind("{\"files\":2,\"failed\":0,\"skipped\":1,", 0), 0u);
    EXPECT_EQ(ReadBytes(docs / "a.htm"), original);
    EXPECT_EQ(ReadBytes(docs / "b.htm"), b);
    ::close(held);

    // Closing the descriptor released the lock, so the same command now optimizes the document.
    const CliRun later = RunCli({"--replace", "a.htm"}, docs);
    EXPECT_EQ(later.exitCode, 0);
    EXPECT_EQ(later.err, "");
    EXPECT_EQ(ReadBytes(docs / "a.htm"), a);
}

TEST_F(RerunTest, RunsThatOnlyReadADocumentShareIt) {
    // A shared lock stops only the run that would write over the document; an exclusive one stops
    // all three kinds of run.
    const struct {
        int held;             // what the other run holds
        const char* options;  // this run
        bool optimized;
    } cases[] = {
        {LOCK_SH, "-l", true},  {LOCK_SH, "--prefix", true},  {LOCK_SH, "--replace", false},
        {LOCK_EX, "-l", false}, {LOCK_EX, "--prefix", false}, {LOCK_EX, "--replace", false},
    };
    const std::string original = ReadBytes(docs / "a.htm");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.held == LOCK_SH ? "shared, " : "alone, ") + c.options);
        const int held = ::open((docs / "a.htm").c_str(), O_RDONLY | O_CLOEXEC);
        // LOCK_NB makes a lock that cannot be had fail at once instead of hanging the test.
        ASSERT_EQ(::flock(held, c.held | LOCK_NB), 0);
        std::vector<std::string> arguments = {c.options, "a.htm"};
        // A run to standard output.
        if (arguments.front() == "-l") arguments.insert(arguments.begin() + 1, "clean");
        const CliRun run = RunCli(arguments, docs);
        ::close(held);
        EXPECT_EQ(run.exitCode, 0);
        // Both sides are truth values: the note must open standard error exactly when the document
        // was not optimized.
        EXPECT_EQ(run.err.find("a.htm: in use by another run, left as it is\n") == 0, !c.optimized)
            << run.err;
        EXPECT_EQ(ReadBytes(docs / "a.htm"), original);
        // Clears the result of a --prefix case before the next one; where there is no such file,
        // remove just returns false.
        fs::remove(docs / "opt-a.htm");
    }
}

}  // namespace
}  // namespace sapwick::cli_testing
