#include "document_calls.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "sapwick/files/line_model.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/batch_rules.h"
#include "sapwick/pipeline/document_pipeline.h"

namespace sapwick::python {

namespace {

// Words what came of a document for Python: the warnings to issue and the failure to raise,
// each message starting with the name the caller gave the document ("" for bytes). The first
// failure is the one raised; the messages of the others follow it.
class OutcomeWords {
  public:
    OutcomeWords(const std::string& shownName, Outcome& outcome)
        : shown_(shownName.empty() ? shownName : shownName + ": "), outcome_(outcome) {}

    void Warn(const std::string& warning) {
        outcome_.warnings.push_back(shown_ + "warning: " + warning);
    }
    void Fail(const std::string& reason) {
        if (outcome_.failure == Failure::None) outcome_.failure = Failure::Document;
        if (outcome_.failure == Failure::Document) {
            outcome_.message += (outcome_.message.empty() ? "" : "\n") + shown_ + reason;
        }
    }
    // A file the system refused: an OSError with its errno and the file's name, as Python's own
    // calls raise it.
    void FailFile(const FileError& error, const std::filesystem::path& file) {
        if (outcome_.failure != Failure::None) return;
        outcome_.failure = Failure::File;
        outcome_.file = error.path.empty() ? file : error.path;
        outcome_.errorNumber = error.errorNumber;
        outcome_.message = FileErrorText(error);
        if (error.kind == FileError::Kind::NotRegularFile && S_ISDIR(error.fileType)) {
            outcome_.errorNumber = EISDIR;
            outcome_.message = std::strerror(EISDIR);
        }
    }

    // Says the system's failure in other words.
    void Explain(const std::string& reason) {
        if (outcome_.failure == Failure::File) outcome_.message = reason;
    }

  private:
    std::string shown_;
    Outcome& outcome_;
};

// Why the document went no further, as its file error says it.
std::string ErrorText(const DocumentOutcome& outcome) {
    return outcome.error ? FileErrorText(*outcome.error) : std::string();
}

// "FILE (why)".
std::string Described(const FileError& error) {
    return error.path.string() + " (" + FileErrorText(error) + ")";
}

// Errors of the file itself, which Python's own calls raise as OSError; those of its text
// (UTF-16 that is none, too large, not HTML, text a NUL byte would cut off) are the document's.
bool IsFileError(const FileError& error) {
    return error.kind != FileError::Kind::NotUtf16 && error.kind != FileError::Kind::TooLarge &&
           error.kind != FileError::Kind::NotHtml && error.kind != FileError::Kind::NulByte;
}

void Describe(const DocumentOutcome& processed, const std::filesystem::path& document,
              OutcomeWords& words) {
    if (processed.notWord) {
        words.Warn("not a Microsoft Word document; the result may be unexpected");
    }
    for (const FileError& error : processed.pictures.skipped) {
        words.Warn("picture skipped: " + Described(error));
    }
    for (const FileError& error : processed.pictures.notWritten)
        words.FailFile(error, error.path);
    switch (processed.status) {
        case DocumentStatus::Stored:
        case DocumentStatus::NotStored:
            return;
        case DocumentStatus::CannotRead:
            if (processed.error && IsFileError(*processed.error)) {
                words.FailFile(*processed.error, document);
            } else {
                words.Fail(ErrorText(processed));
            }
            return;
        case DocumentStatus::NoBody:
            words.Fail("no <body> tag: nothing to optimize");
            return;
        case DocumentStatus::NotWritten:
            if (processed.error) {
                words.FailFile(*processed.error, processed.resultPath);
            } else {
                words.Fail("result not written to " + processed.resultPath.string());
            }
            return;
        case DocumentStatus::NoText:
            words.Fail("no text");
            return;
        case DocumentStatus::AlreadyOptimized:  // not asked for by the module
            words.Fail("already optimized");
            return;
        case DocumentStatus::InUse:
            words.Fail("in use by another run, left as it is");
            return;
        case DocumentStatus::TooLarge:
        case DocumentStatus::NotHtml:
        case DocumentStatus::NulByte:
            words.Fail(ErrorText(processed));
            return;
        case DocumentStatus::NameTaken:
            words.FailFile(FileError::System(processed.resultPath, EEXIST), processed.resultPath);
            words.Explain("File exists and is no result of sapwick");
            return;
        case DocumentStatus::CheckFailed:   // not asked for by the module
        case DocumentStatus::NotConverted:  // nor this
        case DocumentStatus::UpToDate:      // nor this
        case DocumentStatus::Stopped:       // nor this
            words.Fail("not stored");
            return;
    }
}

// Runs one document through the pipeline every front end uses, its outcome worded for Python
// with messages starting with shownName.
Outcome Process(DocumentSource source, const DocumentSettings& settings,
                const std::string& shownName, MemoryBudget* budget = nullptr) {
    DocumentHooks noHooks;
    const std::filesystem::path document = source.Path();
    DocumentOutcome processed = ProcessDocument(std::move(source), settings, noHooks, budget);
    // The thread reads its next document into the memory of this one.
    struct GivenBack {
        std::string& text;
        ~GivenBack() { GiveBackText(std::move(text)); }
    } givenBack{processed.text};
    Outcome outcome;
    OutcomeWords words(shownName, outcome);
    Describe(processed, document, words);
    if (outcome.failure != Failure::None) return outcome;
    // The sizes are those of the files (or bytes) as read and as written.
    outcome.figures = processed.figures;
    outcome.figures.bytesBefore = static_cast<std::int64_t>(processed.bytesRead);
    if (settings.storage == ResultStorage::Kept) {
        outcome.text = ApplyLineModel(processed.text);  // the bytes a saved result would have
        outcome.figures.bytesAfter = static_cast<std::int64_t>(outcome.text.size());
    } else {
        outcome.output = processed.resultPath;
        outcome.figures.bytesAfter = static_cast<std::int64_t>(processed.bytesWritten);
    }
    return outcome;
}

// Asked of the module, a document is optimized even when it is a result of this program already.
DocumentSettings SettingsAt(FormattingLevel level) {
    DocumentSettings settings;
    settings.level = level;
    settings.storage = ResultStorage::Kept;
    settings.checks = DocumentChecks::Open;
    return settings;
}

// Stored as `sapwick-cli --out-dir` stores it: never over a file that is no result of this
// program.
DocumentSettings StoredInto(FormattingLevel level, const std::filesystem::path& outputFolder) {
    DocumentSettings settings = SettingsAt(level);
    settings.storage = ResultStorage::Batch;
    settings.batchMode = BatchMode::OtherFolder;
    settings.outputFolder = outputFolder;
    settings.lockDocument = true;
    settings.makeOutputFolder = true;
    settings.keepOtherFiles = true;
    return settings;
}

DocumentSource FileSource(const std::filesystem::path& path) {
    return DocumentSource::File(path.parent_path(), path.filename().string());
}

std::filesystem::path ResultPathOf(const BatchItem& item) {
    return BatchResultPath(BatchMode::OtherFolder, item.path.parent_path(), *item.outputFolder,
                           item.path.filename().string());
}

// Why the batch rules refuse a document whose result is planned, naming the other document.
std::string RefusalReason(BatchRefusal refusal, const PlannedResult& planned,
                          const std::filesystem::path& other) {
    const std::string result = planned.result.string();
    switch (refusal) {
        case BatchRefusal::None:
            break;
        case BatchRefusal::Repeated:
            return "given more than once (the same file as " + other.string() + ")";
        case BatchRefusal::OverwritesOther:
            return "its result " + result + " would overwrite " + other.string() +
                   ", another document of the batch";
        case BatchRefusal::ReplacesItself:
            return "its result " + result + " would replace the document itself";
        case BatchRefusal::SharesPictureFolder:
            return "conflicts with " + other.string() + ": both would put their pictures into " +
                   PictureFolderOf(planned.result).string() + " (neither is written)";
    }
    return {};
}

Outcome Refused(const BatchItem& item, const std::string& reason) {
    Outcome outcome;
    outcome.failure = Failure::Document;
    outcome.message = item.path.string() + ": " + reason;
    return outcome;
}

}  // namespace

Outcome OptimizeBytes(std::string_view bytes, FormattingLevel level) {
    // Read as the file they came from would be: decoded from UTF-16, refused where a NUL byte
    // would cut text off.
    DocumentSource source;
    source.bytes = bytes;
    return Process(std::move(source), SettingsAt(level), "");
}

Outcome OptimizeFile(const std::filesystem::path& path, FormattingLevel level) {
    return Process(FileSource(path), SettingsAt(level), path.string());
}

std::vector<std::optional<Outcome>> RefusalsOf(const std::vector<BatchItem>& items) {
    std::vector<PlannedResult> planned;
    std::vector<std::size_t> stored;  // the items with an output folder, in planned's order
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].outputFolder) continue;
        planned.push_back({items[i].path, ResultPathOf(items[i])});
        stored.push_back(i);
    }
    std::vector<std::optional<Outcome>> refusals(items.size());
    const std::vector<BatchRuling> rulings = CheckBatch(planned, RulesOf(BatchMode::OtherFolder));
    for (std::size_t k = 0; k < rulings.size(); ++k) {
        if (rulings[k].refusal == BatchRefusal::None) continue;
        refusals[stored[k]] = Refused(
            items[stored[k]],
            RefusalReason(rulings[k].refusal, planned[k], planned[rulings[k].other].document));
    }
    return refusals;
}

Outcome OptimizeItem(const BatchItem& item, FormattingLevel level, MemoryBudget& budget) {
    if (!item.outputFolder)
        return Process(FileSource(item.path), SettingsAt(level), item.path.string(), &budget);
    return Process(FileSource(item.path), StoredInto(level, *item.outputFolder), item.path.string(),
                   &budget);
}

// A batch of one document into another folder, under the batch rules of every front end: a
// result that would replace the document itself is refused.
Outcome OptimizeFileInto(const std::filesystem::path& path,
                         const std::filesystem::path& outputFolder, FormattingLevel level) {
    const BatchItem item{path, outputFolder};
    if (std::optional<Outcome> refused = RefusalsOf({item}).front()) return std::move(*refused);
    return Process(FileSource(path), StoredInto(level, outputFolder), path.string());
}

}  // namespace sapwick::python
