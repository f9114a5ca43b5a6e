/*
 * Stands in for the user during window tests: dialogs are answered at once from queues that a test
 * fills beforehand. The three choosers share NextAnswer, which takes the front entry and adds a
 * test failure if there is none. Notices, addresses and save dialog captions are recorded in order
 * for the test to read afterwards.
 */
#include "scripted_desktop.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace sapwick::testing {

namespace {

template <typename Answer>
std::optional<Answer> NextAnswer(std::deque<std::optional<Answer>>& answers, const char* dialog) {
    if (answers.empty()) {
        ADD_FAILURE() << "the " << dialog << " dialog ran without a scripted answer";
        return std::nullopt;
    }
    // Taken apart rather than copied whole: g++ 12 at -O3 takes a copied optional of a Qt
    // container for uninitialized.
    const bool chosen = answers.front().has_value();
    Answer value = chosen ? *answers.front() : Answer();
    answers.pop_front();
    if (!chosen) return std::nullopt;
    return value;
}

}  // namespace

std::optional<QStringList> ScriptedDesktop::ChooseFilesToOpen(QWidget&) {
    return NextAnswer(openAnswers, "open");
}

std::optional<QString> ScriptedDesktop::ChooseFileToSave(QWidget&, const QString& documentName,
                                                         const QString& stopCaption,
                                                         bool* stopped) {
    saveDocuments.push_back(documentName);
    stopCaptions.push_back(stopCaption);
    if (whileSaveDialog) whileSaveDialog();
    // The current dialog is already in saveDocuments, so stopAtSave = 1 matches at size 2, the
    // second dialog. The default -1 gives 0, which the size can't be here. A stopped dialog leaves
    // saveAnswers untouched.
    if (stopped && saveDocuments.size() == qsizetype{stopAtSave} + 1) {
        *stopped = true;
        return std::nullopt;
    }
    return NextAnswer(saveAnswers, "save");
}

std::optional<QString> ScriptedDesktop::ChooseFolder(QWidget&) {
    return NextAnswer(folderAnswers, "folder");
}

void ScriptedDesktop::ShowNotice(const QString& text) {
    notices.push_back(text);
    bool shown = false;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        shown = shown || (window->inherits("QMainWindow") && window->isVisible());
    }
    // Pushed together with the notice, so both lists grow in step.
    windowShownAtNotice.push_back(shown);
}

int ScriptedDesktop::RunModal(QDialog& dialog) {
    ++modalRuns;
    // Without a script, or with one that sets no result, the caller gets 0, which is
    // QDialog::Rejected.
    dialog.setResult(0);
    dialog.show();
    QApplication::processEvents();  // the offscreen platform exposes the window
    if (modalScript) modalScript(dialog);
    dialog.hide();
    return dialog.result();
}

bool ScriptedDesktop::OpenAddress(const QUrl& address) {
    opened.push_back(address);
    return openingWorks;
}

}  // namespace sapwick::testing
