// What the Python module asks of the program, in plain C++: the module holds no interpreter
// lock while these run, so they touch no Python object and may run on many threads at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/files/memory_budget.h"
#include "sapwick/optimizer.h"
#include "sapwick/pipeline/document_figures.h"

namespace sapwick::python {

enum class Failure {
    None,
    File,      // a file the system refused, or one of the wrong kind: becomes an OSError
    Document,  // not optimized or not stored for what the document is: becomes sapwick.Error
};

struct Outcome {
    Failure failure = Failure::None;
    // Document: what failed, naming the document as the caller gave it. File: why, as the
    // system words it ("No such file or directory").
    std::string message;
    int errorNumber = 0;                // File: the errno, or 0 where the system gave none
    std::filesystem::path file;         // File: the file that failed
    std::vector<std::string> warnings;  // each naming the document
    DocumentFigures figures;            // the sizes of the files (or bytes) as read and written
    std::string text;                   // the optimized document, when it is handed back
    std::filesystem::path output;       // the file it was written to, when it was stored instead
};

// One document's bytes in, the optimized bytes out, as `sapwick-cli - < in > out` gives them.
Outcome OptimizeBytes(std::string_view bytes, FormattingLevel level);

// A document file: its optimized bytes handed back, nothing written.
Outcome OptimizeFile(const std::filesystem::path& path, FormattingLevel level);

// A document file stored as `sapwick-cli --out-dir outputFolder path` stores it: the result in
// outputFolder, its pictures copied into outputFolder/STEM.
Outcome OptimizeFileInto(const std::filesystem::path& path,
                         const std::filesystem::path& outputFolder, FormattingLevel level);

// One document of a batch: where it is read, and where its result goes (none: handed back).
struct BatchItem {
    std::filesystem::path path;
    std::optional<std::filesystem::path> outputFolder;
};

// The batch rules of every front end over a list stored into other folders: the outcome of each
// refused document (the same file twice, a result over another document or itself, two documents
// whose pictures would share a folder), nullopt for the others.
std::vector<std::optional<Outcome>> RefusalsOf(const std::vector<BatchItem>& items);

// One document of a batch, within the batch's memory budget.
Outcome OptimizeItem(const BatchItem& item, FormattingLevel level, MemoryBudget& budget);

}  // namespace sapwick::python
