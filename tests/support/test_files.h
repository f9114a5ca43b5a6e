// Shared pieces of the tests: temporary folders, files and their bytes, small Word-like documents,
// the optimizer's result of one, and the Word corpus.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/files/file_error.h"
#include "sapwick/optimizer.h"

// Set in the build with the address sanitizer, which reserves more address space than a test's
// limit on it (RLIMIT_AS) allows.
#if defined(__SANITIZE_ADDRESS__)
#define SAPWICK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SAPWICK_ADDRESS_SANITIZER 1
#endif
#endif

namespace sapwick::testing {

namespace fs = std::filesystem;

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

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

void WriteBytes(const fs::path& path, std::string_view bytes);
std::string ReadBytes(const fs::path& path);  // "" and a test failure when it cannot be read

// Every file below folder, by its path relative to it, with its bytes ("<folder>" for a folder,
// "<special file>" for a FIFO, socket or device).
std::map<std::string, std::string> FolderContents(const fs::path& folder);

// A small Word-like page in windows-1251 (or the given charset) around body.
std::string WordDocument(std::string_view body, std::string_view charset = "windows-1251");

// What a file error says, "" for none: the text a message gives after the file's name.
std::string ErrorText(const std::optional<FileError>& error);

// Writes bytes as the whole content of path as a run of many documents writes its results:
// handed to a write batch, which names it (and first reads its folder, removing what runs that are
// gone left there); the error when it was not written.
std::optional<FileError> WriteInABatch(const fs::path& path, std::string_view bytes);

// The optimizer's result for text at level, for a single document.
std::string Optimized(FormattingLevel level, std::string text);

// Runs action and counts the files written into folder meanwhile (each file closed after
// writing counts once, whether it is renamed afterwards or not). The folder must be there.
int FilesWrittenIn(const fs::path& folder, const std::function<void()>& action);

// The bytes of text in charset as UTF-8, by iconv itself (a test failure when they are not text
// of it): the tests' own reading of a charset, beside the program's.
std::string IconvToUtf8(const std::string& text, const std::string& charset);

// The Word corpus, when it is there.
std::optional<fs::path> CorpusFolder();

// The rows of the corpus's MANIFEST.tsv below its heading, each split at its tabs.
std::vector<std::vector<std::string>> CorpusManifestRows(const fs::path& corpus);

}  // namespace sapwick::testing
