// The rules of a batch, which every front end checks its list of documents against before any
// of them is read: what would make one document's result depend on another's is refused. That is
// the same file given twice, a result that would overwrite another document of the batch, a
// result that would replace its own document where the batch does not replace its documents, and
// two documents whose pictures would share one folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "sapwick/files/file_identity.h"
#include "sapwick/pipeline/batch_result_path.h"

namespace sapwick {

// Why a batch does not touch a document.
enum class BatchRefusal : std::uint8_t {
    None,
    Repeated,             // the same file as the document other, given before it
    OverwritesOther,      // its result is the document other
    ReplacesItself,       // its result is the document itself, in a batch that keeps documents
    SharesPictureFolder,  // its pictures would go where those of other go
};

struct BatchRuling {
    BatchRefusal refusal = BatchRefusal::None;
    std::uint32_t other = 0;  // the document the refusal names
};

// What the results of a batch do.
struct BatchRules {
    bool replacesDocuments = false;      // a result may be written over its own document
    bool picturesBesideResults = false;  // each result takes its pictures into PictureFolderOf it
};

// The rules of a batch in mode: ReplaceOriginal replaces the documents, OtherFolder takes the
// pictures along; opt-NAME results and the ones saved where the user says leave them in place.
BatchRules RulesOf(BatchMode mode);

// The documents of a batch as the rules see them; the front end keeps them as it likes (the
// command line holds a million names in one buffer).
class BatchDocuments {
  public:
    virtual ~BatchDocuments() = default;
    virtual std::size_t Size() const = 0;
    // Document i as a file; nullopt when it is no regular file (it fails when it is read).
    virtual std::optional<FileIdentity> Identity(std::size_t i) const = 0;
    // Where the result of document i goes.
    virtual std::filesystem::path ResultPath(std::size_t i) const = 0;
    // Refused by the front end already (a folder given as a document): passed over.
    virtual bool Refused(std::size_t i) const {
        (void)i;
        return false;
    }
};

// The ruling on each document, in their order. A document gets the first refusal it meets; a
// repeat is refused before anything else, and only its first mention is looked at again.
std::vector<BatchRuling> CheckBatch(const BatchDocuments& documents, const BatchRules& rules);

// The folder that the pictures of a result stored at resultPath go into; for a name without a
// stem (its pictures stay where they are) the result's own path, which no other shares.
std::filesystem::path PictureFolderOf(const std::filesystem::path& resultPath);

// A list of a few documents, each with the file its result goes to.
struct PlannedResult {
    std::filesystem::path document;
    std::filesystem::path result;
};

// The rulings on such a list, each document's identity asked of the system.
std::vector<BatchRuling> CheckBatch(const std::vector<PlannedResult>& documents,
                                    const BatchRules& rules);

}  // namespace sapwick
