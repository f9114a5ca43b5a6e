#include "document_calls.h"

#include "sapwick/files/line_model.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/batch_rules.h"
#include "sapwick/pipeline/document_pipeline.h"

namespace sapwick::python {

namespace {

// Words what came of a document for Python: the warnings to issue and the failure to raise,
// each message starting with the name the caller gave the document ("" for bytes).
class OutcomeWords {
  public:
    OutcomeWords(const std::string& shownName, Outcome& outcome)
        : shown_(shownName.empty() ? shownName : shownName + ": "), outcome_(outcome) {}

    void Warn(const std::string& warning) {
        outcome_.warnings.push_back(shown_ + "warning: " + warning);
    }
    void Fail(Failure failure, const std::string& reason) {
        if (outcome_.failure != Failure::Unreadable) outcome_.failure = failure;
        outcome_.message += (outcome_.message.empty() ? "" : "\n") + shown_ + reason;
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

void Describe(const DocumentOutcome& processed, OutcomeWords& words) {
    if (processed.notWord) {
        words.Warn("not a Microsoft Word document; the result may be unexpected");
    }
    for (const FileError& error : processed.pictures.skipped) {
        words.Warn("picture skipped: " + Described(error));
    }
    for (const FileError& error : processed.pictures.notWritten) {
        words.Fail(Failure::Document, "picture not copied: " + Described(error));
    }
    switch (processed.status) {
        case DocumentStatus::Stored:
        case DocumentStatus::NotStored:
            return;
        case DocumentStatus::CannotRead:
            words.Fail(Failure::Unreadable, "cannot be read (" + ErrorText(processed) + ")");
            return;
        case DocumentStatus::NoBody:
            words.Fail(Failure::Document, "no <body> tag: nothing to optimize");
            return;
        case DocumentStatus::NotWritten:
            words.Fail(Failure::Document,
                       "result not written to " + processed.resultPath.string() + " (" +
                           (processed.folderNotMade ? "its folder cannot be made: " : "") +
                           ErrorText(processed) + ")");
            return;
        case DocumentStatus::NoText:
            words.Fail(Failure::Document, "no text");
            return;
        case DocumentStatus::AlreadyOptimized:  // not asked for by the module
            words.Fail(Failure::Document, "already optimized");
            return;
        case DocumentStatus::InUse:
            words.Fail(Failure::Document, "in use by another run, left as it is");
            return;
        case DocumentStatus::TooLarge:
        case DocumentStatus::NotHtml:
            words.Fail(Failure::Document, ErrorText(processed));
            return;
        case DocumentStatus::NameTaken:
            words.Fail(Failure::Document, "its result " + processed.resultPath.string() +
                                              " would replace a file that is no result of sapwick");
            return;
        case DocumentStatus::CheckFailed:   // not asked for by the module
        case DocumentStatus::NotConverted:  // nor this
        case DocumentStatus::UpToDate:      // nor this
            words.Fail(Failure::Document, "not stored");
            return;
    }
}

// Runs one document through the pipeline every front end uses, its outcome worded for Python
// with messages starting with shownName.
Outcome Process(DocumentSource source, const DocumentSettings& settings,
                const std::string& shownName) {
    DocumentHooks noHooks;
    DocumentOutcome processed = ProcessDocument(std::move(source), settings, noHooks);
    // The thread reads its next document into the memory of this one.
    struct GivenBack {
        std::string& text;
        ~GivenBack() { GiveBackText(std::move(text)); }
    } givenBack{processed.text};
    Outcome outcome;
    OutcomeWords words(shownName, outcome);
    Describe(processed, words);
    if (outcome.failure != Failure::None) {
        if (processed.error) outcome.errorNumber = processed.error->errorNumber;
        return outcome;
    }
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

DocumentSource FileSource(const std::filesystem::path& path) {
    return DocumentSource::File(path.parent_path(), path.filename().string());
}

}  // namespace

Outcome OptimizeBytes(std::string_view bytes, FormattingLevel level) {
    DocumentSource source;
    source.text = ApplyLineModel(bytes);
    Outcome outcome = Process(std::move(source), SettingsAt(level), "");
    outcome.figures.bytesBefore = static_cast<std::int64_t>(bytes.size());
    return outcome;
}

Outcome OptimizeFile(const std::filesystem::path& path, FormattingLevel level) {
    return Process(FileSource(path), SettingsAt(level), path.string());
}

// A batch of one document into another folder, under the batch rules of every front end: a
// result that would replace the document itself is refused.
Outcome OptimizeFileInto(const std::filesystem::path& path,
                         const std::filesystem::path& outputFolder, FormattingLevel level) {
    DocumentSettings settings = SettingsAt(level);
    settings.storage = ResultStorage::Batch;
    settings.batchMode = BatchMode::OtherFolder;
    settings.outputFolder = outputFolder;
    settings.lockDocument = true;
    settings.makeOutputFolder = true;
    const DocumentSource source = FileSource(path);
    const std::filesystem::path result =
        BatchResultPath(settings.batchMode, source.folder, outputFolder, source.name);
    const std::vector<BatchRuling> rulings =
        CheckBatch({{path, result}}, RulesOf(settings.batchMode));
    if (rulings.front().refusal == BatchRefusal::ReplacesItself) {
        Outcome outcome;
        outcome.failure = Failure::Document;
        outcome.message = path.string() + ": its result " + result.string() +
                          " would replace the document itself";
        return outcome;
    }
    return Process(source, settings, path.string());
}

}  // namespace sapwick::python
