#include "batch_optimize.h"

#include <optional>
#include <vector>

#include "batch_picture_copier.h"
#include "batch_result_path.h"
#include "engine_window.h"
#include "file_problem.h"
#include "save_with_images.h"
#include "statistics_labels.h"
#include "text_file.h"

namespace sapwick {

namespace {

// Asked in this order; with no item of the group checked the results go to the other folder.
BatchMode CheckedBatchMode(const WindowPort& window) {
    if (window.IsChecked(menu_item::kReplaceOriginal)) return BatchMode::ReplaceOriginal;
    if (window.IsChecked(menu_item::kAskEachFile)) return BatchMode::AskEachFile;
    if (window.IsChecked(menu_item::kPrefixOpt)) return BatchMode::PrefixOpt;
    return BatchMode::OtherFolder;
}

struct BatchReport {
    std::vector<FileProblem> notStored;   // documents left as they were
    std::vector<FileProblem> notWritten;  // results, folders and pictures not written

    std::string Notice(const UiStrings& s) const {
        std::string notice;
        if (!notStored.empty()) notice = ProblemNotice(s.MsgBatchNotStored, notStored);
        if (!notWritten.empty()) {
            if (!notice.empty()) notice.append("\r\n\r\n");
            notice.append(ProblemNotice(s.MsgCannotWrite, notWritten));
        }
        return notice;
    }
};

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

void WriteResult(const AppState& state, const std::filesystem::path& target, BatchReport& report) {
    std::string reason;
    if (!SaveTextFile(target, state.DocumentText, &reason)) {
        report.notWritten.push_back({target.string(), reason});
    }
}

void StoreResult(Application& app, const std::string& name, BatchReport& report) {
    AppState& state = app.state;
    const BatchMode mode = CheckedBatchMode(app.window);
    if (mode != BatchMode::AskEachFile) {
        WriteResult(state,
                    BatchResultPath(mode, state.BatchSourceDir, state.BatchOutputFolder, name),
                    report);
        return;
    }
    const std::optional<std::string> path = app.window.RunSaveDialog(name);
    if (!path) return;  // this document's result is not stored
    SaveResult saved = SaveWithImages(app, state.DocumentText, *path);
    report.notWritten.insert(report.notWritten.end(), saved.problems.begin(), saved.problems.end());
}

// Reads the listed document into DocumentText; the reason it cannot be optimized, or "".
std::string ReadBatchDocument(Application& app, const std::filesystem::path& path) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, &error);
    app.state.DocumentText = text ? std::move(*text) : std::string();
    if (!text) return app.strings.ReasonCannotRead + ": " + error;
    if (app.state.DocumentText.empty()) return app.strings.ReasonNoText;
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

    PortEngineWindow engineWindow(window, s, PortEngineWindow::Notices::Note);
    state.BatchSourceDir = state.SourceFolder.parent_path();
    BatchReport report;
    FolderPictureCopier copier(state.BatchSourceDir, state.BatchOutputFolder, report.notWritten);
    const BatchContext batch{false, !state.BatchOutputFolder.empty(), &copier};
    int filesDone = 0;
    for (const std::string& name : names) {
        std::string refused = ReadBatchDocument(app, state.SourceFolder / name);
        window.SetLabel(WindowLabel::FileName, s.LabelFileName);
        window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.BatchTitle);
        AddToCounter(state.Stats.BytesBefore, state.DocumentText.size());
        if (refused.empty()) {
            TagCounters counters{state.Stats.TagsBefore, state.Stats.TagsAfter};
            OptimizeDocument(engineWindow, counters, batch, state.DocumentText, name);
            state.Stats.TagsBefore = counters.tagsBefore;
            state.Stats.TagsAfter = counters.tagsAfter;
            if (engineWindow.TakeNoBody()) refused = s.ReasonNoBody;
        }
        AddToCounter(state.Stats.BytesAfter, state.DocumentText.size());
        // A document that was not optimized is not stored: its file stays as it was.
        if (refused.empty()) {
            StoreResult(app, name, report);
        } else {
            report.notStored.push_back({name, refused});
        }
        ShowBatchTotals(app, ++filesDone);
    }
    return {true, report.Notice(s)};
}

}  // namespace sapwick
