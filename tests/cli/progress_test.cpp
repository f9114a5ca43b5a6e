// The progress bar shows on a terminal only, for more than one file, and not with --quiet.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace sapwick::cli_testing {
namespace {

// Runs sapwick-cli in folder with its standard error on a terminal; what the terminal showed.
std::string RunOnTerminal(std::vector<std::string> arguments, const fs::path& folder) {
    // The child changes its folder before execv, so this path must be absolute.
    const std::string program = (fs::path(SAPWICK_BINARY_DIR) / "bin" / "sapwick-cli").string();
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int terminal = -1;
    // forkpty puts all three standard streams of the child on the new terminal. The child then
    // moves input and output to /dev/null, which leaves standard error as the one stream the test
    // reads.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0) {
        ADD_FAILURE() << "no terminal for sapwick-cli";
        return {};
    }
    std::string shown;
    char buffer[4096];
    ssize_t count = 0;
    // Reading ends with an error once the child has closed the terminal.
    while ((count = ::read(terminal, buffer, sizeof buffer)) > 0)
        shown.append(buffer, static_cast<std::size_t>(count));
    ::close(terminal);
    // Waited for after reading to the end: a child that still had to write to a full terminal
    // would not finish.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Fits successful runs; a document that fails would fail the test here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    return shown;
}

TEST(ProgressTest, ABatchOnATerminalShowsFilesAndBytes) {
    TempFolder temp;
    const std::string page = WordDocument("<p class=MsoNormal>text</p>");
    for (const char* file : {"a.htm", "b.htm", "c.htm"})
        WriteBytes(temp / file, page);

    const std::string shown = RunOnTerminal({"--prefix", "a.htm", "b.htm", "c.htm"}, temp.Path());
    EXPECT_NE(shown.find("3/3 files"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" MB"), std::string::npos) << shown;
    // The four characters are a carriage return and the escape sequence that erases to the end of
    // the line.
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\x1b[K") << "the bar leaves the line empty";

    // Two files would show a bar, so the empty output is due to --quiet.
    EXPECT_EQ(RunOnTerminal({"--prefix", "--quiet", "a.htm", "b.htm"}, temp.Path()), "");
    EXPECT_EQ(RunOnTerminal({"--prefix", "a.htm"}, temp.Path()), "") << "one file has no bar";
}

TEST(ProgressTest, DocumentsOfATreeAndOfAListCountAsFiles) {
    TempFolder temp;
    const std::string page = WordDocument("<p class=MsoNormal>text</p>");
    for (const char* file : {"site/a.htm", "site/sub/b.htm", "c.htm", "d.htm"})
        WriteBytes(temp / file, page);
    WriteBytes(temp / "list", "c.htm\nd.htm\n");
    // Two documents under site and two in the list make four, although the command line names one
    // folder and one list.
    const std::string shown =
        RunOnTerminal({"--prefix", "-r", "site", "--files-from", "list"}, temp.Path());
    EXPECT_NE(shown.find("4/4 files"), std::string::npos) << shown;
}

TEST(ProgressTest, MessagesTakeTheLineOfTheBar) {
    TempFolder temp;
    WriteBytes(temp / "a.htm", WordDocument("<p class=MsoNormal>text</p>"));
    // Not a Word page, so it causes a warning while the batch is showing its bar.
    WriteBytes(temp / "b.htm", "<html><body><p>plain</p></body></html>");
    const std::string shown = RunOnTerminal({"--prefix", "a.htm", "b.htm"}, temp.Path());
    const std::string warning =
        "b.htm: warning: not a Microsoft Word document; the result may be unexpected";
    // Searched without its line end, which the terminal passes on as CR LF.
    const std::size_t at = shown.find(warning);
    ASSERT_NE(at, std::string::npos) << shown;
    // The warning is either the first thing shown or comes directly after the erasing of the line,
    // so it is not appended to the text of a bar.
    EXPECT_TRUE(at == 0 || shown.substr(at - 4, 4) == "\r\x1b[K") << shown;
}

}  // namespace
}  // namespace sapwick::cli_testing
