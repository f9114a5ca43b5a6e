// File > Open: one chosen file is read and shown (single mode); several chosen files only fill
// the file list, to be read one by one by Optimize (batch mode).
#include <optional>
#include <string>
#include <string_view>

#include "file_error_words.h"
#include "sapwick/files/file_problem.h"
#include "sapwick/files/html_end.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/document_checks.h"
#include "sapwick/workflow/commands.h"
#include "sapwick/workflow/recent_files.h"
#include "statistics_labels.h"

namespace sapwick {

namespace {

// The dialog gives the folder, then a CR and a name for each file; firstBreak is the first CR.
void OpenBatch(Application& app, std::string_view chosen, std::size_t firstBreak) {
    WindowPort& window = app.window;
    app.state.SingleDocument = false;
    window.SetVisible(WindowPart::FileList, true);
    window.SetVisible(WindowPart::Preview, false);
    window.SetVisible(WindowPart::BatchPanel, true);

    app.state.SourceFolder = std::filesystem::path(chosen.substr(0, firstBreak)) / "";
    ShowBatchDestination(app);

    std::string_view names = chosen.substr(firstBreak + 1);
    std::size_t count = 0;
    for (;;) {
        const std::size_t next = names.find('\r');
        window.AddFileListEntry(std::string(names.substr(0, next)));
        ++count;
        if (next == std::string_view::npos) break;
        names.remove_prefix(next + 1);
    }
    window.SetLabel(WindowLabel::FilesChosen, app.strings.LabelFilesChosen + std::to_string(count));
    window.SetButtonEnabled(WindowButton::Optimize, true);
}

// A refused document leaves the window without one: Optimize has nothing to start from and Save
// nothing to write, whatever was optimized before.
bool Refuse(Application& app, const std::string& notice) {
    app.state.DocumentText.clear();
    app.state.OptimizedOnce = false;
    app.window.SetButtonEnabled(WindowButton::Optimize, false);
    app.window.ShowMessage(notice);
    return false;
}

// False when the document is refused: the command then ends at once.
bool OpenSingle(Application& app, const std::string& chosen) {
    WindowPort& window = app.window;
    const UiStrings& s = app.strings;
    AppState& state = app.state;
    window.SetVisible(WindowPart::FileList, false);
    window.SetVisible(WindowPart::Preview, true);
    window.SetVisible(WindowPart::BatchPanel, false);
    state.SingleDocument = true;

    const std::filesystem::path path(chosen);
    TextRead read = ReadTextDocument(path);
    state.DocumentText = std::move(read.text);
    state.OpenedPath = path;
    state.SourceFolder = path.parent_path() / "";
    ShowFolderLabel(app, state.SourceFolder);

    if (read.error) {
        return Refuse(app, ProblemNotice(s.MsgCannotRead, {{chosen, ReasonText(s, *read.error)}}));
    }
    if (!LooksLikeHtml(state.DocumentText)) return Refuse(app, s.MsgNotHtml);
    if (!LooksLikeWordDocument(state.DocumentText)) window.ShowMessage(s.MsgNotWord);
    NoteOpenedFile(app, path);
    ShowPreview(app);
    window.SetLabel(WindowLabel::FileName, s.LabelFileName + path.filename().string());
    window.SetButtonEnabled(WindowButton::Optimize, true);
    window.SetLabel(
        WindowLabel::SizeBefore,
        s.LabelFileSize + std::to_string(state.DocumentText.size()) + " " + s.UnitBytes);
    return true;
}

}  // namespace

void OpenCommand(Application& app) {
    WindowPort& window = app.window;
    const UiStrings& s = app.strings;
    window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateChoosingFiles);

    // Any number of files may be chosen: a long selection is no reason to refuse it.
    const std::optional<std::string> chosen = window.RunOpenDialog();
    if (!chosen || chosen->empty()) {
        // Nothing else changes: the list, its count and the document stay as they were, and so
        // does what Optimize can do with them.
        window.ShowMessage(s.MsgNothingChosen);
        window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateWaiting);
        return;
    }
    // The counts of what was open before go with it.
    ResetStatisticsLabels(app);
    window.SetLabel(WindowLabel::FilesChosen, s.LabelFilesChosen);
    window.SetLabel(WindowLabel::FilesOptimized, s.LabelFilesOptimized);
    window.ClearFileList();
    window.SetPreview("", "");
    const std::size_t firstBreak = chosen->find('\r');
    if (firstBreak != std::string::npos) {
        OpenBatch(app, *chosen, firstBreak);
    } else if (!OpenSingle(app, *chosen)) {
        return;
    }
    window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateWaiting);
    window.SetButtonEnabled(WindowButton::Browse, false);
    window.SetButtonEnabled(WindowButton::Optimize, true);
    app.state.OptimizedOnce = false;
    app.state.ResultSaved = false;
}

}  // namespace sapwick
