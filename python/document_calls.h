// What the Python module asks of the program, in plain C++: the module holds no interpreter
// lock while these run, so they touch no Python object and may run on many threads at once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/optimizer.h"
#include "sapwick/pipeline/document_figures.h"

namespace sapwick::python {

enum class Failure {
    None,
    Unreadable,  // the file could not be read (errorNumber says why, when the system told)
    Document,    // not optimized or not stored: not HTML, no body, a result or picture not written
};

struct Outcome {
    Failure failure = Failure::None;
    std::string message;  // what failed, naming the file as the command line does
    int errorNumber = 0;  // for Unreadable, the errno, or 0
    std::vector<std::string> warnings;
    DocumentFigures figures;
    std::string text;              // the optimized document, when it is handed back
    std::filesystem::path output;  // the file it was written to, when it was stored instead
};

// One document's bytes in, the optimized bytes out, as `sapwick-cli - < in > out` gives them.
Outcome OptimizeBytes(std::string_view bytes, FormattingLevel level);

// A document file: its optimized bytes handed back, nothing written.
Outcome OptimizeFile(const std::filesystem::path& path, FormattingLevel level);

// A document file stored as `sapwick-cli --out-dir outputFolder path` stores it: the result in
// outputFolder, its pictures copied into outputFolder/STEM.
Outcome OptimizeFileInto(const std::filesystem::path& path,
                         const std::filesystem::path& outputFolder, FormattingLevel level);

}  // namespace sapwick::python
