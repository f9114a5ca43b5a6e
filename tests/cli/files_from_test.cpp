// --files-from LIST and -0: the names of a list are FILEs like those of the command line, after
// them, read from a file, a pipe or standard input, with line ends or NUL bytes between them.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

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

namespace sapwick::cli_testing {
namespace {

// Standard input fed by a writer of its own, which writes block after block until the program
// stops reading (it then dies of SIGPIPE or ends at EPIPE).
bool EndlessInput(const std::string& block) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    const pid_t writer = ::fork();
    if (writer < 0) return false;
    if (writer == 0) {
        ::close(ends[0]);
        while (::write(ends[1], block.data(), block.size()) > 0) {
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    return ::dup2(ends[0], STDIN_FILENO) == STDIN_FILENO && ::close(ends[0]) == 0;
}

// What is tricky: a list has no size to refuse up front, as a document has. Every name read
// takes memory, an endless list (or one endless name) would take all of it and end the program
// with std::bad_alloc; the list is bounded like a document instead, and the run fails with why.
TEST(FilesFromLimitTest, AnEndlessListFailsWithAClearMessageUnderAMemoryLimit) {
#ifdef SAPWICK_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    TempFolder temp;
    std::string names;
    while (names.size() < 60'000)
        names += "site/section/chapter/document.htm\n";
    const struct {
        const char* what;
        std::string block;
        const char* start;
        const char* end;
    } cases[] = {
        {"endless names", names, "sapwick-cli: more FILEs than memory holds: the first ",
         " bytes, a third of what this run may use\n"},
        {"one endless name", std::string(60'000, 'x'),
         "sapwick-cli: --files-from standard input cannot be read (a name of more than ",
         " bytes)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BeforeStart limited = [&] {
            const rlimit memory{200 << 20, 200 << 20};
            return EndlessInput(c.block) && ::setrlimit(RLIMIT_AS, &memory) == 0;
        };
        CliProcess cli({"--files-from", "-", "--prefix"}, temp.Path(), "", limited);
        const std::optional<CliRun> run = cli.WaitAtMost(std::chrono::seconds(60));
        ASSERT_TRUE(run) << "still reading after a minute";
        EXPECT_EQ(run->exitCode, 2);
        EXPECT_TRUE(run->err.starts_with(c.start) && run->err.ends_with(c.end)) << run->err;
        EXPECT_EQ(std::count(run->err.begin(), run->err.end(), '\n'), 1) << run->err;
    }
}

// Standard input that never ends and is never closed (a FIFO held open by the program itself),
// after the bytes given.
BeforeStart HeldOpenInput(const fs::path& fifo, const std::string& bytes) {
    return [fifo, bytes] {
        const int fd = ::open(fifo.c_str(), O_RDWR);
        return fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
               ::dup2(fd, STDIN_FILENO) == STDIN_FILENO;
    };
}

// What is tricky: the stop signals are caught with SA_RESTART, so that a read that waits for
// more bytes of a list or of a document on standard input goes on waiting after one; the
// program must hear of the signal all the same, and stop within a second as it does elsewhere.
TEST(FilesFromLimitTest, AStopSignalEndsARunWaitingForItsInput) {
    TempFolder temp;
    ASSERT_EQ(::mkfifo((temp / "input").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((temp / "list").c_str(), 0600), 0);
    // The list's FIFO has a writer, so that the program's open of it returns.
    const int listWriter = ::open((temp / "list").c_str(), O_RDWR);
    ASSERT_GE(listWriter, 0);
    ASSERT_EQ(::write(listWriter, "a.htm\nb.htm\n", 12), 12);
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        int signal;
        const char* err;
    } cases[] = {
        {"a document on standard input",
         {"-"},
         "<html><body><p>half a page",
         SIGINT,
         "sapwick-cli: stopped by SIGINT: 0 of 1 documents done\n"},
        {"a list on standard input",
         {"--files-from", "-", "--prefix"},
         "a.htm\n",
         SIGTERM,
         "sapwick-cli: stopped by SIGTERM: 0 of 1 documents done\n"},
        {"a list from a FIFO",
         {"--files-from", "list", "--prefix"},
         "",
         SIGINT,
         "sapwick-cli: stopped by SIGINT: 0 of 2 documents done\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CliProcess cli(c.arguments, temp.Path(), "", HeldOpenInput(temp / "input", c.input));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cli.Signal(c.signal);
        const std::optional<CliRun> run = cli.WaitAtMost(std::chrono::seconds(5));
        ASSERT_TRUE(run) << "still running 5 s after the signal";
        EXPECT_EQ(run->exitCode, 128 + c.signal);
        EXPECT_EQ(run->err, c.err);
        EXPECT_EQ(run->out, "");
    }
    ::close(listWriter);
    EXPECT_FALSE(fs::exists(temp / "opt-a.htm"));
}

}  // namespace
}  // namespace sapwick::cli_testing
