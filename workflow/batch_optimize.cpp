#include "batch_optimize.h"

#include <vector>

#include "batch_progress.h"
#include "batch_results.h"
#include "file_error_words.h"
#include "sapwick/files/file_problem.h"
#include "sapwick/pipeline/batch_rules.h"
#include "sapwick/pipeline/document_pipeline.h"
#include "sapwick/workflow/menu_checks.h"
#include "statistics_labels.h"
#include "window_hooks.h"

namespace sapwick {

namespace {

// The pictures of the stored documents that were not copied; the documents themselves are in the
// list of what became of each.
struct BatchReport {
    std::vector<FileProblem> notWritten;       // picture folders and pictures not written
    std::vector<FileProblem> skippedPictures;  // left out on purpose, their documents stored

    std::string Notice(const UiStrings& s) const {
        std::string notice;
        AppendProblemNotice(notice, s.MsgCannotWrite, notWritten);
        AppendProblemNotice(notice, s.MsgPicturesSkipped, skippedPictures);
        return notice;
    }
};

// What became of a document, into the list.
void Note(const UiStrings& s, BatchResultsList& list, const std::string& name,
          const DocumentOutcome& outcome, bool stopped, std::string notOptimized) {
    if (outcome.status == DocumentStatus::AlreadyOptimized) {
        list.Skipped(name, std::move(notOptimized));  // a result of this program, as it is
    } else if (!notOptimized.empty()) {
        list.Failed(name, std::move(notOptimized));
    } else if (outcome.status == DocumentStatus::Stored) {
        list.Stored(name, outcome.resultPath);
    } else if (outcome.status == DocumentStatus::NotStored) {
        list.NotSaved(name, stopped);
    } else {
        list.Failed(name, s.ReasonNotWritten + ": " + outcome.resultPath.string() + " (" +
                              ErrorText(s, outcome) + ")");
    }
}

// An OtherFolder batch needs a folder of its own before the first document: results never go
// to the root of the drive, and never over the documents read.
bool HasOutputFolder(Application& app) {
    if (app.state.BatchOutputFolder.empty()) ChooseBatchFolder(app);
    if (app.state.BatchOutputFolder.empty()) {
        app.window.ShowMessage(app.strings.MsgNoBatchFolder);
        return false;
    }
    std::error_code code;
    if (std::filesystem::equivalent(app.state.BatchOutputFolder, app.state.SourceFolder, code)) {
        app.window.ShowMessage(app.strings.MsgBatchFolderIsSource);
        return false;
    }
    return true;
}

// Why a document of the batch was left as it was, or "" when it was optimized.
std::string NotOptimizedReason(const UiStrings& s, const DocumentOutcome& outcome) {
    switch (outcome.status) {
        case DocumentStatus::CannotRead:
            return s.ReasonCannotRead + ": " + ErrorText(s, outcome);
        case DocumentStatus::TooLarge:
            return TooLargeNotice(s, TooLargeSize(outcome));
        case DocumentStatus::NoText:
            return s.ReasonNoText;
        case DocumentStatus::NoBody:
            return s.ReasonNoBody;
        case DocumentStatus::AlreadyOptimized:
            return s.ReasonAlreadyOptimized;
        case DocumentStatus::NulByte:
            return ErrorText(s, outcome);
        case DocumentStatus::NotHtml:  // not asked for in batches
        case DocumentStatus::InUse:
        case DocumentStatus::Stored:
        case DocumentStatus::NotStored:
        case DocumentStatus::NotWritten:
        case DocumentStatus::CheckFailed:   // not asked for by the window
        case DocumentStatus::NotConverted:  // not asked for by the window
        case DocumentStatus::Stopped:       // not asked for by the window
        case DocumentStatus::UpToDate:      // nor this
        case DocumentStatus::NameTaken:     // nor this
            break;
    }
    return {};
}

// The documents of the batch, each with the file its result goes to (none for AskEachFile, whose
// paths come from the save dialog), as the batch rules see them.
std::vector<PlannedResult> PlannedResults(const AppState& state,
                                          const std::vector<std::string>& names, BatchMode mode) {
    std::vector<PlannedResult> planned;
    planned.reserve(names.size());
    for (const std::string& name : names) {
        planned.push_back(
            {state.SourceFolder / name,
             BatchResultPath(mode, state.SourceFolder, state.BatchOutputFolder, name)});
    }
    return planned;
}

// Why the batch rules refuse document i, or "" when they let it through.
std::string RefusalReason(const UiStrings& s, const std::vector<BatchRuling>& rulings,
                          const std::vector<std::string>& names,
                          const std::vector<PlannedResult>& planned, std::size_t i) {
    const std::string& other = names[rulings[i].other];
    switch (rulings[i].refusal) {
        case BatchRefusal::None:
            break;
        case BatchRefusal::Repeated:
            return s.ReasonRepeated + " " + other;
        case BatchRefusal::OverwritesOther:
            return s.ReasonOverwritesOther + " " + other;
        case BatchRefusal::ReplacesItself:
            return s.ReasonReplacesItself;
        case BatchRefusal::SharesPictureFolder:
            return s.ReasonSharesPictureFolder + " " + other + ": " +
                   PictureFolderOf(planned[i].result).string();
    }
    return {};
}

}  // namespace

BatchOutcome OptimizeBatch(Application& app) {
    WindowPort& window = app.window;
    const UiStrings& s = app.strings;
    AppState& state = app.state;
    window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateProcessing);

    const std::vector<std::string> names = window.FileListEntries();
    if (!names.empty() && CheckedBatchMode(window) == BatchMode::OtherFolder &&
        !HasOutputFolder(app)) {
        return {};
    }

    state.BatchSourceDir = state.SourceFolder.parent_path();
    BatchReport report;
    BatchResultsList list(s);
    BatchProgress progress(app, DocumentSizes(state.SourceFolder, names));
    WindowHooks hooks(app, &progress);
    // The rules every front end's batches follow, over all of the list before a document is read.
    const BatchMode mode = CheckedBatchMode(window);
    const std::vector<PlannedResult> planned = PlannedResults(state, names, mode);
    const std::vector<BatchRuling> rulings = CheckBatch(planned, RulesOf(mode));
    BatchOutcome ending{true, false, {}};
    window.SetBatchRunning(true);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Between documents: the one before is stored or left as it was, the next not begun.
        if (window.StopRequested()) {
            ending.stopped = true;
            list.NotStarted({names.begin() + std::ptrdiff_t(i), names.end()});
            break;
        }
        window.SetLabel(WindowLabel::FileName, s.LabelFileName);
        progress.Start(i);
        if (std::string refused = RefusalReason(s, rulings, names, planned, i); !refused.empty()) {
            list.Skipped(name, std::move(refused));
            progress.Finish();
            ShowBatchTotals(app, list.StoredCount());
            continue;
        }
        DocumentSettings settings;
        settings.level = CheckedLevel(window);
        settings.storage = ResultStorage::Batch;
        settings.batchMode = mode;
        settings.outputFolder = state.BatchOutputFolder;
        settings.checks = DocumentChecks::NotEmpty;
        // Optimized again, a result would lose its style sheet.
        settings.skipOwnResults = true;
        DocumentOutcome outcome =
            ProcessDocument(DocumentSource::File(state.SourceFolder, name), settings, hooks);
        AddToTotals(state.Stats, outcome.figures);
        state.DocumentText = std::move(outcome.text);
        // A document that was not optimized is not stored: its file stays as it was.
        Note(s, list, name, outcome, window.StopRequested(), NotOptimizedReason(s, outcome));
        for (const FileError& error : outcome.pictures.notWritten)
            report.notWritten.push_back(ProblemIn(s, error));
        for (const FileError& error : outcome.pictures.skipped)
            report.skippedPictures.push_back(ProblemIn(s, error));
        progress.Finish();
        ShowBatchTotals(app, list.StoredCount());
    }
    window.SetBatchRunning(false);
    ending.results = list.Finish(ending.stopped, report.Notice(s));
    ShowBatchDestination(app);
    return ending;
}

}  // namespace sapwick
