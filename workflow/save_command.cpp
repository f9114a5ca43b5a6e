// File > Save and the Browse button: the single result is written where the user chooses, and
// Browse opens the file last written.
#include "commands.h"
#include "save_with_images.h"

namespace sapwick {

void SaveCommand(Application& app) {
    WindowPort& window = app.window;
    const std::optional<std::string> path = window.RunSaveDialog("");
    if (!path) return;
    const SaveResult result = SaveWithImages(app, app.state.DocumentText, *path);
    if (!result.problems.empty()) {
        window.ShowMessage(ProblemNotice(app.strings.MsgCannotWrite, result.problems));
    }
    // Browse opens only a result that was written.
    window.SetButtonEnabled(WindowButton::Browse, result.documentWritten);
    if (result.documentWritten) window.SetButtonEnabled(WindowButton::Optimize, false);
}

void BrowseCommand(Application& app) {
    const std::filesystem::path& saved = app.state.LastSavedPath;
    std::error_code code;
    if (app.state.SingleDocument && std::filesystem::is_regular_file(saved, code)) {
        app.window.OpenWithAssociatedProgram(saved.string());
        return;
    }
    app.window.SetButtonEnabled(WindowButton::Browse, false);
}

}  // namespace sapwick
