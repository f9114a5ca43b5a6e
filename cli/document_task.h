// One document of a run: where it is read, where its result goes, and what came of it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sapwick/pipeline/document_pipeline.h"

namespace sapwick::cli {

struct DocumentTask {
    std::string file;                    // as given or found under a folder; "-" is standard input
    DocumentSource source;               // where the pipeline reads it
    std::filesystem::path outputFolder;  // --out-dir: the folder of the result, a tree mirrored
    std::string refusal;                 // why the batch does not touch it, or ""
    bool otherFile = false;              // --copy-other: no document, a file copied as it is
    std::filesystem::path copyTarget;    // where an other file is copied
};

struct PendingDocument;

struct DocumentReport {
    std::vector<std::string> messages;  // lines for standard error, each naming the file
    // What the messages say after the file's name: why it failed or was left as it is, and its
    // warnings (without "warning: ").
    std::vector<std::string> reasons;
    std::vector<std::string> warnings;
    bool failed = false;                     // something of it was not done
    bool skipped = false;                    // left as it is on purpose
    bool checkFailed = false;                // --verify found its result lacking
    bool copied = false;                     // an other file that was copied
    bool stopped = false;                    // given up by a stop signal: not done
    std::optional<DocumentFigures> figures;  // set when its result was stored: the files' sizes
    std::string result;                      // the file the result went to, "" for none
    std::size_t picturesCopied = 0;
    std::size_t picturesSkipped = 0;
    // A result still taking its name in the run's write batch: nothing above is set until
    // SettleReport words what came of it.
    std::shared_ptr<PendingDocument> pending;
};

// The name a message gives the document: "standard input" for "-", "" in quotes.
std::string ShownName(const std::string& file);

// Why a result or a copy is not written over what is in its place.
std::string NameTakenText(const std::filesystem::path& result);
std::string CopyDiffersText(const std::filesystem::path& target);

// What came of one document, worded for a person: messages start with shownName and ": " (with
// nothing when shownName is empty).
DocumentReport DescribeOutcome(const std::string& shownName, const DocumentOutcome& outcome,
                               const DocumentSettings& settings, bool warnings);

// Hands one document to the pipeline with the run's settings and memory budget and words what
// came of it (or, with a write batch, leaves that to SettleReport). Safe to run for several
// documents at once.
DocumentReport RunDocument(const DocumentTask& task, const DocumentSettings& settings,
                           bool warnings, MemoryBudget* budget = nullptr);

// Waits until a pending report's result has its name and words what came of the document.
void SettleReport(DocumentReport& report);

}  // namespace sapwick::cli
