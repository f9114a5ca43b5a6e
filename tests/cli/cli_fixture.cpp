/*
 * Starts the built sapwick-cli in a forked child and hands a test its exit code and output once it
 * has ended. CliProcess writes the input to a file and forks; the child opens that file and two
 * more as its standard streams, changes folder and becomes the program. As the streams are files
 * and not pipes, a large output cannot block the child, and it is read only after the child is
 * reaped. child_ is the process still to be waited for, or -1. The remaining helpers write sample
 * pages and split output for comparison.
 */
#include "cli_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace sapwick::cli_testing {

namespace {

const fs::path kCli = fs::path(SAPWICK_BINARY_DIR) / "bin" / "sapwick-cli";

// The child's side of RunCli: its folder and its three standard files, then the program.
[[noreturn]] void StartCli(const std::vector<std::string>& arguments, const fs::path& folder,
                           const fs::path& in, const fs::path& out, const fs::path& err,
                           const BeforeStart& beforeStart) {
    std::vector<char*> argv;
    std::string program = kCli.string();
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    // argv points into these strings, so copies must neither grow nor go away before execv.
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int inFile = ::open(in.c_str(), O_RDONLY);
    const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The three files are opened before chdir, so a relative path among them still counts from the
    // test's folder. _exit leaves without flushing the stdio buffers that fork copied from the
    // test program.
    if (inFile < 0 || outFile < 0 || errFile < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(inFile, STDIN_FILENO);
    ::dup2(outFile, STDOUT_FILENO);
    ::dup2(errFile, STDERR_FILENO);
    if (beforeStart && !beforeStart()) ::_exit(125);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& arguments, const fs::path& folder,
              std::string_view input, const BeforeStart& beforeStart) {
    return CliProcess(arguments, folder, input, beforeStart).Wait();
}

CliProcess::CliProcess(const std::vector<std::string>& arguments, const fs::path& folder,
                       std::string_view input, const BeforeStart& beforeStart) {
    // Written before the fork, so the child finds its whole input and then end of file.
    WriteBytes(streams_ / "in", input);
    child_ = ::fork();
    if (child_ == 0) {
        StartCli(arguments, folder, streams_ / "in", streams_ / "out", streams_ / "err",
                 beforeStart);
    }
    if (child_ < 0) ADD_FAILURE() << "sapwick-cli did not start";
}

CliProcess::~CliProcess() {
    // Runs before streams_ is destroyed, so the child never outlives the folder it writes to.
    if (child_ > 0) Wait();
}

void CliProcess::Signal(int signal) const {
    // After a wait child_ is -1, and kill with -1 would signal every process the user may signal.
    if (child_ > 0) ::kill(child_, signal);
}

CliRun CliProcess::Wait() {
    CliRun run;
    int status = 0;
    const pid_t child = child_;
    // Cleared first, so that a later Wait or the destructor cannot wait for a process number
    // already given back to the system.
    child_ = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "sapwick-cli did not start";
        return run;
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status)) << "sapwick-cli ended by signal " << WTERMSIG(status);
    run.out = ReadBytes(streams_ / "out");
    run.err = ReadBytes(streams_ / "err");
    return run;
}

std::optional<CliRun> CliProcess::WaitAtMost(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (child_ > 0 && ::waitpid(child_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child_, SIGKILL);
            // Reaps the killed child; its end by a signal also counts as a test failure there,
            // besides the nullopt returned here.
            Wait();
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    CliRun run;
    child_ = -1;
    // An end by a signal is no test failure here, unlike in Wait: SIGTERM (15) simply gives 143.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadBytes(streams_ / "out");
    run.err = ReadBytes(streams_ / "err");
    return run;
}

void WriteDocumentWithPictures(const fs::path& path) {
    WriteBytes(path,
               WordDocument("<p class=MsoNormal><span style='mso-bidi-font-size:10.0pt'>"
                            "Two pictures<o:p></o:p></span></p>\r\n"
                            "<p class=MsoNormal><img width=20 height=10 "
                            "src=\"report_files/image001.gif\" v:shapes=\"_x0000_i1025\"></p>\r\n"
                            "<p class=MsoNormal><img width=20 height=10 "
                            "src=\"report_files/image002.gif\" v:shapes=\"_x0000_i1026\"></p>"));
    const fs::path pictures = path.parent_path() / "report_files";
    // The parent folder's name goes into the bytes, so pictures of equally named documents in
    // different folders can be told apart.
    WriteBytes(pictures / "image001.gif", "GIF89a one " + path.parent_path().filename().string());
    WriteBytes(pictures / "image002.gif", "GIF89a two " + path.parent_path().filename().string());
}

fs::path SampleDocument() {
    return fs::path(SAPWICK_SOURCE_DIR) / "examples" / "sample.htm";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> StatsSummary(const std::string& err) {
    std::vector<std::string> lines;
    const std::string start = "{\"file\":\"";
    for (const std::string& line : Lines(err)) {
        if (line.rfind(start, 0) == 0) {
            lines.push_back(line.substr(start.size(), line.find('"', start.size()) - start.size()));
        } else if (line.rfind("{\"files\":", 0) == 0) {
            // {"files":3,"failed":0,"skipped":1,"bytes_before":... becomes
            // {"files":3,"failed":0,"skipped":1 with no closing brace.
            lines.push_back(line.substr(0, line.find(",\"bytes_before\"")));
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace sapwick::cli_testing
