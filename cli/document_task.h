// One document of a run: where it is read, where its result goes, and what came of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "stats_json.h"

namespace sapwick::cli {

struct DocumentTask {
    std::string file;                    // as given on the command line; "-" is standard input
    std::filesystem::path sourceFolder;  // where its pictures are read
    std::string name;                    // the file's name without its folder
    std::filesystem::path result;        // where the result goes; empty for standard output
    std::string refusal;                 // why the batch does not touch it, or ""
    std::uintmax_t bytes = 0;            // its size on disk, for the progress bar
};

// How every document of a run is optimized and stored.
struct RunSettings {
    FormattingLevel level = FormattingLevel::Approximate;
    Target target = Target::StandardOutput;
    BatchMode batchMode = BatchMode::ReplaceOriginal;
    std::filesystem::path outputFolder;
    bool warnings = true;
};

struct DocumentReport {
    std::vector<std::string> messages;       // lines for standard error, each naming the file
    bool failed = false;                     // something of it was not done
    bool unreadable = false;                 // the file itself could not be read
    std::optional<DocumentFigures> figures;  // set when its result was stored
};

// The name a message gives the document.
std::string ShownName(const std::string& file);

// Reads, checks, optimizes and stores one document. Safe to run for several documents at once.
DocumentReport RunDocument(const DocumentTask& task, const RunSettings& settings);

}  // namespace sapwick::cli
