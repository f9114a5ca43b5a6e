// Shared pieces of the command line's tests: the built sapwick-cli run as a separate process in
// a temporary folder, small Word-like documents, and folder snapshots to compare.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick::cli_testing {

namespace fs = std::filesystem;

struct CliRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs sapwick-cli with arguments in folder, input on its standard input.
CliRun RunCli(const std::vector<std::string>& arguments, const fs::path& folder,
              std::string_view input = "");

// A folder of its own below the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const fs::path& relative) const { return path_ / relative; }

  private:
    fs::path path_;
};

void WriteBytes(const fs::path& path, std::string_view bytes);  // makes the folders too
std::string ReadBytes(const fs::path& path);  // "" and a test failure when it cannot be read

// Every file and folder below folder by its path relative to it: a file with its bytes, a
// folder as "<folder>".
std::map<std::string, std::string> Tree(const fs::path& folder);

// A small page as Word writes it (CR LF line ends), with body inside its body element.
std::string WordPage(std::string_view body);

// A Word page that shows two pictures of report_files, and those pictures written beside it.
void WriteDocumentWithPictures(const fs::path& path);

// The bundled sample document, with its picture folder beside it.
fs::path SampleDocument();

// The Word corpus, when it is there.
std::optional<fs::path> CorpusFolder();

// The lines of a text, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

}  // namespace sapwick::cli_testing
