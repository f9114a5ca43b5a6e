// --files-from LIST and -0: the names of a list are FILEs like those of the command line, after
// them, read from a file, a pipe or standard input, with line ends or NUL bytes between them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// Three ordinary pages, one named like the sign for standard input, and one with a line break in
// its name, which a list of lines could not carry. Each page contains its own name, so their
// contents differ.
class FilesFromTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* file : {"a.htm", "sub/b.htm", "sub/c.html", "-", "we\nird.htm"})
            WriteBytes(docs / file,
                       WordDocument(std::string("<p class=MsoNormal>") + file + "</p>"));
    }

    TempFolder temp;
    // Initialized from temp, so it has to be declared after it.
    const fs::path docs = temp / "docs";
};

TEST_F(FilesFromTest, NamesEndedByNulBytesComeFromStandardInputAsFindWritesThem) {
    // The length is given because a plain literal would end at its first NUL byte. The three names
    // with their NULs take 8 + 12 + 13 = 33 bytes.
    const std::string list = std::string("./a.htm\0./sub/b.htm\0./we\nird.htm\0", 33);
    const CliRun run =
        RunCli({"--files-from", "-", "-0", "--out-dir", "../out", "--stats"}, docs, list);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The statistics show the line break in the name as a backslash and an n, which keeps each
    // document on one line.
    EXPECT_EQ(StatsSummary(run.err),
              (std::vector<std::string>{"./a.htm", "./sub/b.htm", "./we\\nird.htm",
                                        "{\"files\":3,\"failed\":0,\"skipped\":0"}));
    for (const char* file : {"a.htm", "b.htm", "we\nird.htm"})
        EXPECT_TRUE(fs::exists(temp / "out" / file)) << file;
}

TEST_F(FilesFromTest, ALineListFollowsTheFilesOfTheCommandLine) {
    // An empty line names no file; the last name needs no line end.
    WriteBytes(temp / "list", "sub/b.htm\n\n-\nsub/c.html");
    const CliRun run = RunCli({"--prefix", "--stats", "a.htm", "--files-from", "../list"}, docs);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The order is that of the command line and then of the list. The "-" of the list is reported
    // as "./-", apart from the sign for standard input.
    EXPECT_EQ(StatsSummary(run.err),
              (std::vector<std::string>{"a.htm", "sub/b.htm", "./-", "sub/c.html",
                                        "{\"files\":4,\"failed\":0,\"skipped\":0"}));
    // The prefix "opt-" before the name "-" gives "opt--".
    EXPECT_TRUE(fs::exists(docs / "opt--")) << "\"-\" in a list is a file of that name";
}

TEST_F(FilesFromTest, TheBatchRulesHoldAcrossTheCommandLineAndTheList) {
    WriteBytes(docs / "other" / "b.htm", WordDocument("<p class=MsoNormal>b</p>"));
    // The list repeats a.htm in another spelling and names two different documents called b.htm,
    // whose results would meet in ../out.
    WriteBytes(temp / "list", "./a.htm\nsub/b.htm\nother/b.htm\n");
    const CliRun run = RunCli({"--out-dir", "../out", "a.htm", "--files-from", "../list"}, docs);
    // A rejected entry makes the exit code 1, although a.htm, which was named first, is still
    // written.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "./a.htm: given more than once (the same file as a.htm)\n"
              "sub/b.htm: conflicts with other/b.htm: both would put their pictures into ../out/b "
              "(neither is written)\n"
              "other/b.htm: conflicts with sub/b.htm: both would put their pictures into ../out/b "
              "(neither is written)\n");
    EXPECT_TRUE(fs::exists(temp / "out" / "a.htm"));
}

TEST_F(FilesFromTest, AFolderInTheListIsATreeWithRecursive) {
    WriteBytes(temp / "list", "sub\na.htm\n");
    const CliRun tree = RunCli({"-r", "--prefix", "--stats", "--files-from", "../list"}, docs);
    EXPECT_EQ(tree.exitCode, 0) << tree.err;
    // The folder is replaced by its documents at its own place in the list, so they come before
    // a.htm.
    EXPECT_EQ(StatsSummary(tree.err),
              (std::vector<std::string>{"sub/b.htm", "sub/c.html", "a.htm",
                                        "{\"files\":3,\"failed\":0,\"skipped\":0"}));
    // Without -r the same entry is an error of its own; a.htm after it gives no message.
    const CliRun plain = RunCli({"--replace", "--files-from", "../list"}, docs);
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(plain.err, "sub: is a folder (with -r it stands for the documents under it)\n");
}

TEST_F(FilesFromTest, AListIsReadFromAPipeAsItComes) {
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    // The program has to be running before the pipe is opened below: opening a FIFO for writing
    // blocks until somebody opens it for reading. RunCli would wait for an end that cannot come,
    // as nothing would have been written yet.
    CliProcess cli({"--files-from", "../pipe", "-0", "--prefix", "--stats"}, docs);
    const int pipe = ::open((temp / "pipe").c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    // The pieces do not match the names: "sub/b.htm" is split over two writes and has no NUL at
    // its end, so the closing of the pipe must complete it.
    for (const std::string_view name :
         {std::string_view("a.htm\0", 6), std::string_view("sub/b.", 6),
          std::string_view("htm", 3)}) {
        ASSERT_EQ(::write(pipe, name.data(), name.size()), static_cast<ssize_t>(name.size()));
    }
    ::close(pipe);
    // The pipe is closed by now; with the write end still open, the program would go on waiting
    // for more names.
    const CliRun run = cli.Wait();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(StatsSummary(run.err),
              (std::vector<std::string>{"a.htm", "sub/b.htm",
                                        "{\"files\":2,\"failed\":0,\"skipped\":0"}));
}

TEST_F(FilesFromTest, AnEmptyListIsARunOfNoDocuments) {
    const CliRun run = RunCli({"--files-from", "-", "--out-dir", "../out", "--stats"}, docs, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // No document is not an error: the totals are still written, with zeros.
    EXPECT_EQ(StatsSummary(run.err),
              (std::vector<std::string>{"{\"files\":0,\"failed\":0,\"skipped\":0"}));
}

TEST_F(FilesFromTest, AListThatCannotBeReadStopsTheRunBeforeAnyDocument) {
    const auto before = FolderContents(temp.Path());
    // a.htm stands before the list on the command line and could be read, yet it must stay
    // unreplaced, as the comparison of the folders shows.
    const CliRun run = RunCli({"--replace", "a.htm", "--files-from", "../missing"}, docs);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "sapwick-cli: --files-from ../missing cannot be read (No such file or directory)\n");
    EXPECT_EQ(FolderContents(temp.Path()), before);
}

}  // namespace
}  // namespace sapwick::cli_testing
