// Runs that the system cuts short: a stop signal in the middle of a batch finishes what is being
// written and starts nothing more; threads that cannot be started leave the work to the others.
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// A Word page of about the given size in bytes.
std::string LongDocument(std::size_t bytes) {
    std::string body;
    for (int line = 0; body.size() < bytes; ++line) {
        body +=
            "<p class=MsoNormal><span style='font-size:12.0pt;mso-bidi-font-size:10.0pt'>Line " +
            std::to_string(line) + " of a long text</span><o:p></o:p></p>\r\n";
    }
    return WordDocument(body);
}

// The batch's documents, all with the same text.
std::vector<std::string> WriteBatch(const fs::path& docs, int count, const std::string& text) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        files.push_back("doc" + std::to_string(i) + ".htm");
        WriteBytes(docs / files.back(), text);
    }
    return files;
}

// Files whose name marks them as a temporary file of a write, anywhere below folder.
std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find("sapwick") != std::string::npos || name.starts_with(".")) {
            found.push_back(name);
        }
    }
    return found;
}

TEST(StopTest, ATerminatedBatchFinishesItsWritesAndSaysHowFarItGot) {
    TempFolder temp;
    const std::string text = LongDocument(200'000);
    const std::vector<std::string> files = WriteBatch(temp / "docs", 200, text);
    WriteBytes(temp / "one.htm", text);
    const std::string result = RunCli({"one.htm"}, temp.Path()).out;
    ASSERT_FALSE(result.empty());
    fs::create_directories(temp / "out");

    std::vector<std::string> arguments = {"--out-dir", "../out", "--stats", "-j", "1"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    CliProcess cli(arguments, temp / "docs");
    // The signal comes once the first result is there, long before the last one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fs::is_empty(temp / "out") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    cli.Signal(SIGTERM);
    const CliRun run = cli.Wait();

    EXPECT_EQ(run.exitCode, 143);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_GE(lines.size(), 2u) << run.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines.back(), match,
                                 std::regex("sapwick-cli: stopped by SIGTERM: ([0-9]+) of 200 "
                                            "documents done")))
        << lines.back();
    const std::size_t done = std::stoul(match[1]);
    EXPECT_GE(done, 1u);
    EXPECT_LT(done, 200u) << "the signal came too late to show anything";
    EXPECT_EQ(lines[lines.size() - 2].rfind("{\"files\":" + std::to_string(done) + ",", 0), 0u);

    EXPECT_EQ(Temporaries(temp.Path()), std::vector<std::string>{});
    const std::map<std::string, std::string> written = FolderContents(temp / "out");
    EXPECT_EQ(written.size(), done) << "every document done is stored, no other";
    for (const auto& [name, bytes] : written)
        EXPECT_TRUE(bytes == result) << name << " is not a complete result";
    for (const std::string& file : files)
        EXPECT_TRUE(ReadBytes(temp / "docs" / file) == text) << file << " was changed";
}

// A second signal ends the run at once, in the middle of its writes: the files being written have
// no name until they are complete, so that nothing of them is left behind. A file that replaces
// another has a hidden name for the moment between its link and its rename: the next run that
// writes there removes one left then.
TEST(StopTest, ASecondSignalLeavesNoTemporaryBehind) {
    const std::string text = LongDocument(200'000);
    for (const char* mode : {"--out-dir", "--prefix", "--replace"}) {
        SCOPED_TRACE(mode);
        TempFolder temp;
        const std::vector<std::string> files = WriteBatch(temp / "docs", 400, text);
        fs::create_directories(temp / "out");
        std::vector<std::string> arguments = {mode, "-q", "-j", "2"};
        if (std::string(mode) == "--out-dir") arguments.insert(arguments.begin() + 1, "../out");
        arguments.insert(arguments.end(), files.begin(), files.end());
        CliProcess cli(arguments, temp / "docs");
        // The signals come once the first result is there: the run is in the middle of its writes.
        const auto started = [&] {
            std::error_code code;
            if (!fs::is_empty(temp / "out", code)) return true;
            for (const std::string& file : files) {
                if (fs::exists(temp / "docs" / ("opt-" + file)) ||
                    fs::file_size(temp / "docs" / file, code) != text.size()) {
                    return true;
                }
            }
            return false;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!started() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cli.Signal(SIGTERM);
        cli.Signal(SIGTERM);
        const CliRun run = cli.Wait();
        EXPECT_EQ(run.exitCode, 143);
        if (std::string(mode) != "--replace") {
            EXPECT_EQ(Temporaries(temp.Path()), std::vector<std::string>{});
        }
        EXPECT_EQ(RunCli(arguments, temp / "docs").exitCode, 0);
        EXPECT_EQ(Temporaries(temp.Path()), std::vector<std::string>{}) << "after the next run";
    }
}

TEST(StopTest, ADocumentTooLargeForMemoryFailsAloneAndTheBatchGoesOn) {
#ifdef SAPWICK_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    TempFolder temp;
    const std::string huge = LongDocument(60'000'000);
    WriteBytes(temp / "huge.htm", huge);
    WriteBytes(temp / "other.htm", WordDocument("<p class=MsoNormal>Text</p>"));
    const std::string other = RunCli({"other.htm"}, temp.Path()).out;
    const BeforeStart limited = [] {
        const rlimit memory{100'000'000, 100'000'000};
        return ::setrlimit(RLIMIT_AS, &memory) == 0;
    };
    const CliRun run =
        RunCli({"--replace", "-j", "1", "huge.htm", "other.htm"}, temp.Path(), "", limited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "huge.htm: too large to optimize: " + std::to_string(huge.size()) + " bytes\n");
    EXPECT_TRUE(ReadBytes(temp / "huge.htm") == huge) << "huge.htm was changed";
    EXPECT_EQ(ReadBytes(temp / "other.htm"), other);
    EXPECT_EQ(Temporaries(temp.Path()), std::vector<std::string>{});
}

// Eight large documents on eight threads under an address-space limit that holds one or two of
// them at once beside the threads' stacks and heaps: they share what there is, each waiting for
// its share, and all are stored. Measured alone against all of it, each would start at once and
// several would run out.
TEST(StopTest, LargeDocumentsOnManyThreadsShareTheMemoryAndAllAreStored) {
#ifdef SAPWICK_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    TempFolder temp;
    // One paragraph of words: the shape that takes the most memory while it is optimized.
    std::string words;
    while (words.size() < 35'000'000)
        words += "word ";
    const std::string large = WordDocument("<p class=MsoNormal>" + words + "</p>");
    words = {};
    const std::vector<std::string> files = WriteBatch(temp / "docs", 8, large);
    const std::string result = RunCli({files[0]}, temp / "docs").out;
    ASSERT_FALSE(result.empty());
    const BeforeStart limited = [] {
        // The stacks of the threads as a fresh system gives them.
        const rlimit stack{8 << 20, 8 << 20};
        const rlimit memory{800'000'000, 800'000'000};
        return ::setrlimit(RLIMIT_STACK, &stack) == 0 && ::setrlimit(RLIMIT_AS, &memory) == 0;
    };
    std::vector<std::string> arguments = {"--out-dir", "../out", "-j", "8"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const CliRun run = RunCli(arguments, temp / "docs", "", limited);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const std::string& file : files)
        EXPECT_TRUE(ReadBytes(temp / "out" / file) == result) << file << " is not its result";
}

// What is tricky: under ulimit -v every thread's stack and heap (some 72 MB) come out of the
// address space the documents share, so that sixteen threads under 1 GiB once left them nothing
// and every document, however small, failed as too large. Fewer threads start instead.
TEST(StopTest, SmallDocumentsAreStoredUnderAnyAddressSpaceLimitWithManyJobs) {
#ifdef SAPWICK_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    TempFolder temp;
    const std::string page = LongDocument(7'000);
    const std::vector<std::string> files = WriteBatch(temp / "docs", 20, page);
    const std::string result = RunCli({files[0]}, temp / "docs").out;
    ASSERT_FALSE(result.empty());
    for (const std::uint64_t megabytes : {100, 300, 1024}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const BeforeStart limited = [megabytes] {
            const rlimit stack{8 << 20, 8 << 20};
            const rlimit memory{megabytes << 20, megabytes << 20};
            return ::setrlimit(RLIMIT_STACK, &stack) == 0 && ::setrlimit(RLIMIT_AS, &memory) == 0;
        };
        fs::remove_all(temp / "out");
        std::vector<std::string> arguments = {"--out-dir", "../out", "-j", "16"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const CliRun run = RunCli(arguments, temp / "docs", "", limited);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        for (const std::string& file : files)
            EXPECT_TRUE(ReadBytes(temp / "out" / file) == result) << file << " is not its result";
    }
}

// True when this system lets a process start a user namespace of its own.
bool UserNamespacesWork() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(::unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// What is tricky: the thread limit counts every thread of the user, so that a limit set as "the
// threads that user has now plus four" changes whenever any other process of that user starts or
// ends a thread between the count and the run. The run gets a user namespace of its own, in
// which the limit counts only its own threads.
TEST(StopTest, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
    TempFolder temp;
    const std::vector<std::string> files =
        WriteBatch(temp / "docs", 20, WordDocument("<p class=MsoNormal>Text</p>"));
    WriteBytes(temp / "one.htm", WordDocument("<p class=MsoNormal>Text</p>"));
    const std::string result = RunCli({"one.htm"}, temp.Path()).out;
    // The limit holds only for a user without privileges: root's runs take another user's.
    const uid_t user = ::geteuid() == 0 ? 65534 : ::getuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getgid();
    if (::geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(temp.Path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), user, group), 0);
        ASSERT_EQ(::chown(temp.Path().c_str(), user, group), 0);
    }
    if (!UserNamespacesWork()) GTEST_SKIP() << "this system starts no user namespace";
    // With 4: the main thread, the thread that names the results of the batch, and 2 more; with
    // 1 the main thread alone, which then names the results too.
    const struct {
        int tasks;    // the threads the user may have
        int started;  // the threads of documents that start
    } limits[] = {{4, 2}, {1, 0}};
    for (const auto& limit : limits) {
        const int tasks = limit.tasks;
        const int started = limit.started;
        SCOPED_TRACE(tasks);
        fs::remove_all(temp / "out");
        const BeforeStart limited = [&] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)) {
                return false;
            }
            if (::unshare(CLONE_NEWUSER) != 0) return false;
            const rlimit threads{static_cast<rlim_t>(tasks), static_cast<rlim_t>(tasks)};
            // The leak check of the sanitizer build needs a thread of its own at the end.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            return ::setrlimit(RLIMIT_NPROC, &threads) == 0;
        };
        std::vector<std::string> arguments = {"--out-dir", "../out", "-j", "60"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const CliRun run = RunCli(arguments, temp / "docs", "", limited);

        ASSERT_NE(run.exitCode, 125) << "the limit could not be set";
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_TRUE(std::regex_match(
            lines[0], std::regex("sapwick-cli: warning: only " + std::to_string(started) +
                                 " of 20 threads could be started \\(.+\\); the main thread "
                                 "works too")))
            << lines[0];
        const std::map<std::string, std::string> written = FolderContents(temp / "out");
        EXPECT_EQ(written.size(), files.size());
        for (const auto& [name, bytes] : written)
            EXPECT_TRUE(bytes == result) << name;
    }
}

}  // namespace
}  // namespace sapwick::cli_testing
