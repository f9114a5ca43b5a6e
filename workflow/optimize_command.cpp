// The Optimize button: the opened document (single mode) or every listed document (batch mode)
// goes through the document pipeline, and the statistics show what it removed.
#include "batch_optimize.h"
#include "sapwick/files/file_problem.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/document_pipeline.h"
#include "sapwick/workflow/commands.h"
#include "sapwick/workflow/menu_checks.h"
#include "statistics_labels.h"
#include "window_hooks.h"

namespace sapwick {

namespace {

// The opened document through the pipeline, kept for Save. A repeated run starts again from the
// opened file, read afresh, so that another level gives that level's result of the same document.
// False when nothing was optimized.
bool OptimizeSingle(Application& app) {
    AppState& state = app.state;
    const UiStrings& s = app.strings;
    DocumentSource source =
        DocumentSource::File(state.SourceFolder, state.OpenedPath.filename().string());
    if (state.OptimizedOnce) {
        source.folder = state.OpenedPath.parent_path();
    } else {
        source.text = std::move(state.DocumentText);
    }
    app.window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateProcessing);
    DocumentSettings settings;
    settings.level = CheckedLevel(app.window);
    settings.checks = DocumentChecks::None;  // Open has checked it
    WindowHooks hooks(app);
    DocumentOutcome outcome = ProcessDocument(std::move(source), settings, hooks);
    const std::string opened = state.OpenedPath.string();
    switch (outcome.status) {
        case DocumentStatus::CannotRead:
            app.window.ShowMessage(
                ProblemNotice(s.MsgCannotRead, {{opened, ErrorText(s, outcome)}}));
            return false;
        case DocumentStatus::TooLarge:
            app.window.ShowMessage(ProblemNotice(
                s.MsgNotOptimized, {{opened, TooLargeNotice(s, TooLargeSize(outcome))}}));
            // The opened text went into the run and was given up; it is read again as Open
            // read it, so that what the window holds stays what it shows.
            if (!state.OptimizedOnce) state.DocumentText = ReadTextDocument(state.OpenedPath).text;
            return false;
        case DocumentStatus::NoBody:
            app.window.ShowMessage(s.MsgNoBody);
            break;
        default:
            break;
    }
    state.DocumentText = std::move(outcome.text);
    AddToTotals(state.Stats, outcome.figures);
    ShowPreview(app);
    ShowSingleStatistics(app);
    app.window.SetProgress(0);
    state.OptimizedOnce = true;
    state.ResultSaved = false;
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
    window.SetStatus(StatusPanel::State,
                     s.StatusStatePrefix + (outcome.stopped ? s.StateStopped : s.StateFinished));
    window.SetProgress(0);
    window.SetButtonEnabled(WindowButton::Optimize, app.state.SingleDocument);
    // A single result is shown as a page before it is saved.
    window.SetButtonEnabled(WindowButton::Browse, app.state.SingleDocument);
    if (!outcome.results.entries.empty()) window.ShowBatchResults(outcome.results);
}

}  // namespace sapwick
