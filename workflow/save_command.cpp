// File > Save and the Browse button: the single result is written where the user chooses, and
// Browse shows it as a page, or opens the file last written.
#include "file_error_words.h"
#include "page_view.h"
#include "sapwick/files/file_problem.h"
#include "sapwick/workflow/commands.h"
#include "save_document.h"

namespace sapwick {

void SaveCommand(Application& app) {
    WindowPort& window = app.window;
    // Before Optimize there is nothing to save: without an open document an empty file would
    // be written, and an opened one is the Word original itself.
    if (!app.state.SingleDocument || !app.state.OptimizedOnce) {
        window.ShowMessage(app.strings.MsgNothingToSave);
        return;
    }
    const std::optional<std::string> path = window.RunSaveDialog("");
    if (!path) return;
    const SaveResult result = SaveWithImages(app, app.state.DocumentText, *path);
    std::string notice;
    const UiStrings& s = app.strings;
    AppendProblemNotice(notice, s.MsgCannotWrite, ProblemsIn(s, result.problems));
    AppendProblemNotice(notice, s.MsgPicturesSkipped, ProblemsIn(s, result.skippedPictures));
    if (!notice.empty()) window.ShowMessage(notice);
    // Browse shows the result: the saved page, or beside the original when it was not saved.
    app.state.ResultSaved = result.documentWritten;
    window.SetButtonEnabled(WindowButton::Browse, true);
    if (!result.documentWritten) return;
    // Optimize stays enabled: another level is tried on the same document without a new Open.
    // Where the page went.
    window.SetStatus(StatusPanel::State,
                     app.strings.StatusStatePrefix + app.strings.StateSavedTo + *path);
}

void BrowseCommand(Application& app) {
    if (app.state.SingleDocument && app.state.OptimizedOnce && !app.state.ResultSaved) {
        ShowResultAsPage(app);
        return;
    }
    const std::filesystem::path& saved = app.state.LastSavedPath;
    std::error_code code;
    if (app.state.SingleDocument && std::filesystem::is_regular_file(saved, code)) {
        app.window.OpenWithAssociatedProgram(saved.string());
        return;
    }
    app.window.SetButtonEnabled(WindowButton::Browse, false);
}

}  // namespace sapwick
