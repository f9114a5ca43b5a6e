// The documents of a run, each with the file its result goes to: the FILEs of the command line,
// the names of --files-from, and with -r the documents under each folder among them. A batch
// refuses, before any document is read, what would make one document's result depend on
// another's: the same file given twice, a result that would overwrite another FILE, and in
// another folder two documents whose pictures would share one folder.
//
// A plan holds the names in one buffer and a small fixed record for each, so that a list of a
// million names costs little more than the names; the task of a document is made when a worker
// takes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document_task.h"
#include "options.h"

namespace sapwick::cli {

// Why the batch does not touch a document.
enum class Refusal : std::uint8_t {
    None,
    Repeated,              // the same file as the document other
    OverwritesOther,       // its result is the FILE other
    ReplacesItself,        // its result is the document itself, outside --replace
    OutputIsItself,        // -o names the FILE itself
    SharesPictureFolder,   // its pictures would go where those of other go
    Folder,                // a folder without -r
    FolderUnreadable,      // a folder under one given with -r that cannot be listed (other: errno)
    OutsideCurrentFolder,  // --parents: its folders cannot be kept below the output folder
};

// One document of the plan. The name is the path as given, or the given folder's path joined to
// its place under it.
struct PlannedDocument {
    const char* name = nullptr;  // in the plan's buffer, NUL after it
    std::uint32_t nameLength = 0;
    std::uint32_t treeLength = 0;  // bytes of name that name the folder given with -r, "/" included
    std::uint64_t bytes = 0;       // its size on disk, for the progress bar
    std::uint32_t other = 0;       // the document or errno a refusal names
    Refusal refusal = Refusal::None;
    bool otherFile = false;  // --copy-other: a file of the tree that is no document
};

class BatchPlan {
  public:
    explicit BatchPlan(const Options& options) : options_(options) {}

    std::size_t Size() const { return documents_.size(); }
    std::string_view Name(std::size_t i) const {
        return {documents_[i].name, documents_[i].nameLength};
    }
    std::uint64_t Bytes(std::size_t i) const { return documents_[i].bytes; }
    std::uint64_t TotalBytes() const;
    const PlannedDocument& Document(std::size_t i) const { return documents_[i]; }

    // The task of document i, made when it is needed.
    DocumentTask Task(std::size_t i) const;

    // Building the plan (PlanDocuments).
    void Add(std::string_view name, std::uint32_t treeLength);
    // The memory the plan would hold with one more name of length bytes added.
    std::uint64_t MemoryWith(std::size_t length) const;
    PlannedDocument& Last() { return documents_.back(); }
    PlannedDocument& At(std::size_t i) { return documents_[i]; }

    // The folder below the output folder that document i's result goes into: its place under the
    // folder given with -r, "" for a FILE given itself; with --parents, its folder as given.
    std::string_view MirroredFolder(std::size_t i) const;
    // Where document i's result goes; empty for standard output.
    std::filesystem::path ResultPath(std::size_t i) const;
    // The folder its pictures go into below the output folder, for --out-dir.
    std::string PictureFolderKey(std::size_t i) const;

  private:
    std::string RefusalText(std::size_t i) const;

    const Options& options_;
    std::vector<std::unique_ptr<char[]>> chunks_;  // the names, each NUL-terminated
    std::size_t chunkLeft_ = 0;
    std::uint64_t chunkBytes_ = 0;  // of all the chunks
    std::vector<PlannedDocument> documents_;
};

struct PlanResult {
    std::unique_ptr<BatchPlan> plan;  // empty when error is set or the run was stopped
    std::string error;                // why the run cannot start
    bool usageError = false;          // error is about the arguments: the usage text follows
    bool stopped = false;             // stopRequested said so before the plan was whole
    std::size_t documents = 0;        // taken into the plan, when it was stopped
    std::vector<std::string> warnings;
    // With --dry-run, what the run leaves out: each line, after the documents of the plan before
    // it ("site/x_files/: left out (Word's picture folder of x.htm)").
    std::vector<std::pair<std::size_t, std::string>> leftOut;
};

// The plan of the run's documents. The names, their records and the batch rules' work take at
// most what a document may (a third of the memory the run may use): a longer list fails, never
// the whole program. stopRequested is asked for each name and while a list waits for its bytes.
PlanResult PlanDocuments(const Options& options, const std::function<bool()>& stopRequested = {});

}  // namespace sapwick::cli
