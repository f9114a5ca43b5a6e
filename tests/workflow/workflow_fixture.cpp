/*
 * Stands in for the real window, so that commands run without a screen and leave their effects in
 * maps and lists for tests to read. A test queues a dialog's answer, runs the command, then looks
 * at the recorded state. Open and Save do the first two steps in that order, since a dialog with
 * no queued answer fails the test.
 */
#include "workflow_fixture.h"

#include <gtest/gtest.h>

#include "sapwick/workflow/menu_checks.h"

namespace sapwick::testing {

void ScriptedWindow::SetStatus(StatusPanel panel, const std::string& text) {
    status[panel] = text;
    if (panel == StatusPanel::State) stateHistory.push_back(text);
}

// Checking an item clears its own group first: 14 removes 12 and 13 but leaves 7 to 10 alone. An
// item outside the groups is simply added.
void ScriptedWindow::CheckRadio(int menuItem) {
    static const std::vector<std::set<int>> groups = {{4, 5}, {7, 8, 9, 10}, {12, 13, 14}};
    for (const std::set<int>& group : groups) {
        if (group.count(menuItem) == 0) continue;
        for (const int item : group)
            checked.erase(item);
    }
    checked.insert(menuItem);
}

std::string ScriptedWindow::Label(WindowLabel label) const {
    const auto found = labels.find(label);
    return found == labels.end() ? std::string("<never set>") : found->second;
}

// A button the code never touched counts as disabled.
bool ScriptedWindow::Enabled(WindowButton button) const {
    const auto found = enabled.find(button);
    return found != enabled.end() && found->second;
}

bool ScriptedWindow::Visible(WindowPart part) const {
    const auto found = visible.find(part);
    return found != visible.end() && found->second;
}

std::optional<std::string> ScriptedWindow::Answer(std::deque<std::optional<std::string>>& answers,
                                                  const std::string& dialog) {
    // Counted before the queue is looked at, so an unscripted run shows up too.
    ++dialogsRun[dialog];
    if (answers.empty()) {
        ADD_FAILURE() << "the " << dialog << " dialog ran without a scripted answer";
        return std::nullopt;
    }
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
}

Workbench::Workbench() : app{window, AppState{}, UiStrings{}, temp.Path()} {
    FillRussianStrings(app.strings);
}

void Workbench::Check(int levelItem, int batchItem) {
    window.CheckRadio(levelItem);
    window.CheckRadio(batchItem);
}

void Workbench::Open(const std::optional<std::string>& chosen) {
    window.openAnswers.push_back(chosen);
    OpenCommand(app);
}

void Workbench::Save(const std::optional<std::string>& chosen) {
    window.saveAnswers.push_back(chosen);
    SaveCommand(app);
}

std::string Optimized(const ScriptedWindow& checks, std::string text) {
    return Optimized(CheckedLevel(checks), std::move(text));
}

}  // namespace sapwick::testing
