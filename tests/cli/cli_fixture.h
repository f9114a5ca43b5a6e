// Shared pieces of the command line's tests: the built sapwick-cli run as a separate process in
// a temporary folder, and the documents it is given.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_files.h"

namespace sapwick::cli_testing {

namespace fs = std::filesystem;

// The workflow tests' temporary folders, files, folder snapshots, Word-like pages and corpus.
using testing::CorpusFolder;
using testing::FolderContents;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WordDocument;
using testing::WriteBytes;

struct CliRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// What a test does in the child process right before sapwick-cli starts there (limits, another
// user); it returns false when it cannot, and the child then ends with 125.
using BeforeStart = std::function<bool()>;

// Runs sapwick-cli with arguments in folder, input on its standard input.
CliRun RunCli(const std::vector<std::string>& arguments, const fs::path& folder,
              std::string_view input = "", const BeforeStart& beforeStart = {});

// sapwick-cli running on its own while the test goes on.
class CliProcess {
  public:
    CliProcess(const std::vector<std::string>& arguments, const fs::path& folder,
               std::string_view input = "", const BeforeStart& beforeStart = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void Signal(int signal) const;
    // Waits for it to end. exitCode is 128 + the signal when a signal ended it.
    CliRun Wait();
    // The same, for at most limit: a run still going then is killed, and nullopt comes back.
    std::optional<CliRun> WaitAtMost(std::chrono::milliseconds limit);

  private:
    TempFolder streams_;
    pid_t child_ = -1;
};

// A Word page that shows two pictures of report_files, and those pictures written beside it.
void WriteDocumentWithPictures(const fs::path& path);

// The bundled sample document, with its picture folder beside it.
fs::path SampleDocument();

// The lines of a text, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

// The lines of a run's standard error with --stats, each document's line shortened to its file
// name as JSON writes it, the totals line to its counts ({"files":N,"failed":N,"skipped":N and
// "verify_failed" where it is); other lines as they are.
std::vector<std::string> StatsSummary(const std::string& err);

}  // namespace sapwick::cli_testing
