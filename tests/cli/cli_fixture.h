// Shared pieces of the command line's tests: the built sapwick-cli run as a separate process in
// a temporary folder, and the documents it is given.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workflow_fixture.h"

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

// The workflow tests' temporary folders, files, folder snapshots, Word-like pages and corpus.
using testing::CorpusFolder;
using testing::FolderContents;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WordDocument;
using testing::WriteBytes;

// A Word page that shows two pictures of report_files, and those pictures written beside it.
void WriteDocumentWithPictures(const fs::path& path);

// The bundled sample document, with its picture folder beside it.
fs::path SampleDocument();

// The lines of a text, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

}  // namespace sapwick::cli_testing
