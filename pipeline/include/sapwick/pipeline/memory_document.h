// One document optimized from its bytes in memory, for a front end without files (the web
// module): read, checked and optimized by the rules a file goes through, its pictures listed
// instead of copied.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/optimizer.h"
#include "sapwick/pipeline/document_figures.h"

namespace sapwick {

// NulByte: a NUL byte would cut off the text after it (reason says in which line).
enum class MemoryStatus { Optimized, NotDecodable, NotHtml, NoBody, AlreadyOptimized, NulByte };

// A picture the result shows: where the document has it and where the result expects it, both
// relative to their document's folder, native, with "/" between folders.
struct ListedPicture {
    std::string source;  // "report_files/image001.jpg"
    std::string target;  // "report/image001.jpg" under a name, else the source
};

struct MemoryOutcome {
    MemoryStatus status = MemoryStatus::Optimized;
    std::string reason;    // why it was not optimized, in the command line's words
    bool notWord = false;  // the text does not say it comes from Microsoft Word
    std::string charset;   // the one the document declares, "" for windows-1251
    DocumentFigures figures;
    std::string text;  // the result through the line model: the bytes a file of it holds
    std::vector<ListedPicture> pictures;  // each once, in the order the result shows them
};

struct MemoryOptions {
    FormattingLevel level = FormattingLevel::Approximate;
    // With a name the result is what `--out-dir` stores for a file of that name: its picture
    // references pointed at the picture folder named after it. Without one, what goes to
    // standard output.
    std::string name;
    bool skipOwnResults = false;  // a result of this program is AlreadyOptimized
    ProgressCallback progress;    // 0 to 25 while it is optimized
};

MemoryOutcome OptimizeFromMemory(std::string_view bytes, const MemoryOptions& options);

}  // namespace sapwick
