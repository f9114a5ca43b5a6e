// The command line's options, checked for the combinations that make sense.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch_result_path.h"
#include "document_pipeline.h"
#include "optimizer.h"

namespace sapwick::cli {

// Where the results go.
enum class Target {
    StandardOutput,  // one FILE, no -o: the result on standard output
    OutputFile,      // one FILE with -o: the result and its pictures, as File > Save writes them
    Batch,           // --replace, --prefix or --out-dir, for one FILE or several
};

struct Options {
    FormattingLevel level = FormattingLevel::Approximate;
    Target target = Target::StandardOutput;
    BatchMode batchMode = BatchMode::ReplaceOriginal;  // for Target::Batch
    std::filesystem::path output;                      // -o
    std::filesystem::path outputFolder;                // --out-dir
    unsigned jobs = 0;                                 // 0: one per core
    bool stats = false;
    bool force = false;  // optimize results of this program too
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);

// What the pipeline does with each document of the run.
DocumentSettings DocumentSettingsOf(const Options& options);

std::string UsageText();

}  // namespace sapwick::cli
