// One document from its file to its stored result: read and checked, optimized at the chosen
// level, stored as the caller asks, with a report of what became of it. The window's commands and
// the command line all go through here, so that each rule of safety is written once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sapwick/files/file_error.h"
#include "sapwick/files/memory_budget.h"
#include "sapwick/files/picture_copy.h"
#include "sapwick/files/write_batch.h"
#include "sapwick/optimizer.h"
#include "sapwick/pipeline/batch_result_path.h"
#include "sapwick/pipeline/document_figures.h"
#include "sapwick/pipeline/existing_result.h"
#include "sapwick/pipeline/utf8_result.h"
#include "sapwick/verify/document_check.h"

namespace sapwick {

// Where the document comes from.
struct DocumentSource {
    std::filesystem::path folder;     // the document's folder: its pictures are read from there
    std::string name;                 // its file name in that folder
    bool standardInput = false;       // read from standard input instead of folder/name
    std::optional<std::string> text;  // already read (the window's opened document): no file
    // A file's bytes handed over in memory (the Python module's optimize): read as a file is,
    // decoded from UTF-16 and through the line model. The caller keeps them while it runs.
    std::optional<std::string_view> bytes;

    std::filesystem::path Path() const { return folder / name; }

    static DocumentSource File(std::filesystem::path folder, std::string name) {
        DocumentSource source;
        source.folder = std::move(folder);
        source.name = std::move(name);
        return source;
    }
    // Pictures are then read from the current folder.
    static DocumentSource StandardInput() {
        DocumentSource source;
        source.standardInput = true;
        return source;
    }
};

// How the text is checked once it is read.
enum class DocumentChecks {
    None,      // optimized as it is
    NotEmpty,  // an empty text is not optimized (the window's batches)
    Open,  // as File > Open checks: "</html" at its end, else refused; no "Microsoft Word" warns
};

// Where the result goes.
enum class ResultStorage {
    Kept,            // nowhere: the caller keeps the text (the window's document until Save)
    StandardOutput,  // through the line model to standard output; the pictures stay where they are
    WithPictures,    // to resultPath, its pictures copied into the folder named after it (Save, -o)
    Batch,           // by the batch mode: over the document, opt-NAME beside it, NAME in the
                     // output folder with its pictures, or where the user says (AskEachFile)
};

// What the stored result is written in.
enum class ResultCharset {
    Document,  // the document's own code page, as the optimizer writes it
    Utf8,      // converted to UTF-8 from the charset the document declares, just before the write
};

// What is done with one document: values, chosen before it starts.
struct DocumentSettings {
    FormattingLevel level = FormattingLevel::Approximate;
    ResultStorage storage = ResultStorage::Kept;
    BatchMode batchMode = BatchMode::ReplaceOriginal;  // for ResultStorage::Batch
    std::filesystem::path resultPath;                  // for ResultStorage::WithPictures
    std::filesystem::path outputFolder;                // for BatchMode::OtherFolder
    DocumentChecks checks = DocumentChecks::Open;
    bool skipOwnResults = false;  // a result of this program is left as it is
    bool lockDocument = false;    // held under an advisory lock, alone where it is replaced;
                                  // one another run holds so is left as it is
    ResultCharset charset = ResultCharset::Document;
    // The charset of a document whose head declares none, "" for windows-1251: the document is
    // given its declaration before it is optimized (see DeclareCharset).
    std::string inputCharset;
    // The result is compared with the document (words, pictures, links, tables, line breaks)
    // before it is stored, and one that lost any of them is not stored: nor its pictures.
    bool verify = false;
    bool makeOutputFolder = false;  // OtherFolder: the output folder is made when it is missing
    // Batch: the results and their pictures are handed to this batch, which gives them their
    // names a batch at a time (fewer waits for the disk); the outcome then holds them until
    // SettleOutcome. Without, each file takes its name before ProcessDocument returns.
    WriteBatch* writeBatch = nullptr;
    // A result already in place that is complete and newer than the document is left as it is
    // (WithPictures, PrefixOpt, OtherFolder): a run goes on where an earlier one stopped.
    bool skipUpToDate = false;
    // OtherFolder: a file at the result's name that is no result of this program is not
    // written over.
    bool keepOtherFiles = false;
};

enum class DocumentStatus {
    Stored,            // optimized and stored as asked (Kept: optimized)
    NotStored,         // optimized, but no path was given for it (AskEachFile cancelled)
    CannotRead,        // error says why
    TooLarge,          // more than memory holds; error has its length in bytes where it is known
    NoText,            // empty once read (DocumentChecks::NotEmpty)
    NotHtml,           // no "</html" at its end (DocumentChecks::Open), or a NUL byte ended
                       // the text before it: error says which
    NulByte,           // a NUL byte would cut off the text after it: error says in which line
    NoBody,            // the optimizer found no body; text is the document as read
    AlreadyOptimized,  // a result of this program, left as it is (skipOwnResults)
    InUse,             // another run holds its lock, left as it is (lockDocument)
    NotWritten,        // optimized, but resultPath could not be written: error says why
    CheckFailed,       // optimized, but the result lost what check says (verify): not stored
    NotConverted,      // optimized, but not text of its charset where notUtf8 says (Utf8): not
                       // stored
    UpToDate,          // its result at resultPath is complete and newer (skipUpToDate), left as
                       // it is; the document was not read
    NameTaken,         // optimized, but resultPath is a file that is no result of this program
                       // (keepOtherFiles): not stored
    Stopped,           // a stop was asked for while it was read from standard input: nothing
                       // of it was done
};

// What became of one document, as values: each front end words it in its own language.
struct DocumentOutcome {
    DocumentStatus status = DocumentStatus::Stored;
    // CannotRead, TooLarge, NotHtml: the document's file and why (no path for standard input);
    // NotWritten: the file that could not be written and why (no path for standard output).
    std::optional<FileError> error;
    bool folderNotMade = false;  // NotWritten: error is of the output folder, which is not there
    std::optional<verify::DocumentCheck> check;  // CheckFailed: what the result lost
    std::string charset;  // CheckFailed: the charset the document declares, "" for windows-1251
    std::optional<Utf8Failure> notUtf8;  // NotConverted: where the text is no text of its charset
    std::uintmax_t size = 0;             // the document's bytes, as far as they are known
    bool notWord = false;                // DocumentChecks::Open found no "Microsoft Word"
    DocumentFigures figures;             // the text as read and as optimized
    // The sizes of the files: the document as read (its bytes, before the line model and any
    // decoding; the text's length when it came as text) and the result as written (to its file or
    // standard output; 0 for Kept). The command line and the module report these, the window
    // the figures of the text.
    std::uint64_t bytesRead = 0;
    std::uint64_t bytesWritten = 0;
    std::filesystem::path resultPath;  // the file the result went to (or was to go to)
    PictureProblems pictures;          // picture folders and pictures not written, pictures skipped
    std::string text;                  // the result; the text as read when it was not optimized
    // The document's share of the run's memory budget, held while text is: given back when the
    // outcome goes.
    MemoryBudget::Reservation memory;
    // With DocumentSettings::writeBatch: the stored files, still to take their names; the text
    // and its memory are given up once they are handed over. SettleOutcome waits for them.
    std::shared_ptr<WriteGroup> writes;
};

// What the pipeline asks of its caller while a document is processed. The defaults do nothing.
class DocumentHooks {
  public:
    virtual ~DocumentHooks() = default;
    // The progress bar while the document is optimized, 0 to 25.
    virtual void SetProgress(int position) { (void)position; }
    // AskEachFile: the path the optimized document name is saved to with its pictures; nullopt
    // leaves it unstored.
    virtual std::optional<std::filesystem::path> AskResultPath(const std::string& name) {
        (void)name;
        return std::nullopt;
    }
    // Asked while standard input is waited for: true gives the document up (Stopped).
    virtual bool StopRequested() { return false; }
};

// Reads, checks, optimizes and stores one document. Never throws for lack of memory: the
// document is then TooLarge. Safe to run for several documents at once when the hooks are; such
// documents share one budget of memory, which the caller owns and gives each of them: a document
// read from a file or standard input waits for its share of it (kDocumentShares of its text)
// and is TooLarge when all of it is too little; its outcome holds the share until it goes, so
// that a caller keeps no outcome while documents after it wait. Without a budget, a document may
// take all the memory there is.
DocumentOutcome ProcessDocument(DocumentSource source, const DocumentSettings& settings,
                                DocumentHooks& hooks, MemoryBudget* budget = nullptr);

// Waits until the files of an outcome handed to a write batch have their names, and makes what
// failed then part of it: a picture not written, or the result NotWritten. Nothing to do for an
// outcome whose files took their names at once.
void SettleOutcome(DocumentOutcome& outcome);

}  // namespace sapwick
