// The command line's options, checked for the combinations that make sense.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/optimizer.h"
#include "sapwick/pipeline/batch_result_path.h"
#include "sapwick/pipeline/document_pipeline.h"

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
    std::filesystem::path reportFile;  // --report: the records of the run go there too
    bool force = false;      // optimize results of this program too, and write over files in the
                             // --out-dir folder that are not
    bool update = false;     // leave a result that is complete and newer than its document
    bool recursive = false;  // a FILE that is a folder stands for the documents under it
    std::string filesFrom;   // --files-from: a file of FILE names, "-" standard input
    bool nullSeparated = false;  // the names of filesFrom end with NUL bytes, not line ends
    ResultCharset charset = ResultCharset::Document;
    bool verify = false;
    std::string inputCharset;           // the charset of a document that declares none
    std::vector<std::string> excludes;  // --exclude: documents and folders left out
    bool dryRun = false;                // say what would be done, and do nothing
    bool copyOther = false;             // -r --out-dir: the tree's other files are copied too
    bool parents = false;               // --out-dir: each FILE's folders are kept below it
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;  // the FILEs of the command line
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
