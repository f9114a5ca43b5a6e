// The Optimize button: the opened document (single mode) or every listed document (batch mode)
// goes through the optimizer, and the statistics show what it removed.
#include "batch_optimize.h"
#include "commands.h"
#include "engine_window.h"
#include "file_problem.h"
#include "statistics_labels.h"
#include "text_file.h"

namespace sapwick {

namespace {

// A repeated run starts again from the opened file, read afresh, so that another level gives
// that level's result of the same document. False when that file cannot be read any more.
bool ReloadOpenedDocument(Application& app) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(app.state.OpenedPath, &error);
    if (!text) {
        app.window.ShowMessage(
            ProblemNotice(app.strings.MsgCannotRead, {{app.state.OpenedPath.string(), error}}));
        return false;
    }
    app.state.DocumentText = std::move(*text);
    return true;
}

bool OptimizeSingle(Application& app) {
    AppState& state = app.state;
    if (state.OptimizedOnce && !ReloadOpenedDocument(app)) return false;
    app.window.SetStatus(StatusPanel::State,
                         app.strings.StatusStatePrefix + app.strings.StateProcessing);
    AddToCounter(state.Stats.BytesBefore, state.DocumentText.size());
    PortEngineWindow engineWindow(app.window, app.strings, PortEngineWindow::Notices::Show);
    TagCounters counters;
    const BatchContext single;
    OptimizeDocument(engineWindow, counters, single, state.DocumentText, "");
    state.Stats.TagsBefore = counters.tagsBefore;
    state.Stats.TagsAfter = counters.tagsAfter;
    AddToCounter(state.Stats.BytesAfter, state.DocumentText.size());
    ShowPreview(app);
    ShowSingleStatistics(app);
    app.window.SetProgress(0);
    state.OptimizedOnce = true;
    return true;
}

}  // namespace

void OptimizeCommand(Application& app) {
    WindowPort& window = app.window;
    const UiStrings& s = app.strings;
    app.state.Stats = DocumentStats{};
    window.SetButtonEnabled(WindowButton::Optimize, false);

    BatchOutcome outcome;
    if (app.state.SingleDocument) {
        outcome.started = OptimizeSingle(app);
    } else {
        outcome = OptimizeBatch(app);
    }
    if (!outcome.started) {
        // Nothing was optimized: the command can be run again once its cause is put right.
        window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateWaiting);
        window.SetButtonEnabled(WindowButton::Optimize, true);
        return;
    }
    window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateFinished);
    window.SetButtonEnabled(WindowButton::Optimize, app.state.SingleDocument);
    window.SetButtonEnabled(WindowButton::Browse, false);
    if (!outcome.notice.empty()) window.ShowMessage(outcome.notice);
}

}  // namespace sapwick
