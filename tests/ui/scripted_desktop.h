// A desktop that answers the dialogs from queues and records notices, modal windows and the
// files it was asked to open, so that the window runs without anyone at the screen.
#pragma once

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "desktop.h"

namespace sapwick::testing {

class ScriptedDesktop final : public Desktop {
  public:
    // One answer per dialog, in order; nullopt stands for Cancel. A dialog without an answer
    // fails the test and is cancelled.
    std::deque<std::optional<QStringList>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    // Runs while a modal window is shown; what it leaves as the result is returned.
    std::function<void(QDialog&)> modalScript;

    QStringList saveDocuments;  // the document named by each save dialog
    QStringList stopCaptions;   // the Stop button each save dialog offered ("" for none)
    int stopAtSave = -1;        // the save dialog (from 0) whose Stop button is pressed
    std::function<void()> whileSaveDialog;  // runs in each save dialog, before it answers
    QStringList notices;
    std::vector<QUrl> opened;
    bool openingWorks = true;  // false: as without an opener such as xdg-open
    InterfaceLanguage language = InterfaceLanguage::Russian;  // as the window last set it
    QString lastFolder;  // as the window last set it: the scripted dialogs leave it alone
    // Whether a main window was shown at each notice, in order.
    std::vector<bool> windowShownAtNotice;
    int modalRuns = 0;

    std::optional<QStringList> ChooseFilesToOpen(QWidget& owner) override;
    std::optional<QString> ChooseFileToSave(QWidget& owner, const QString& documentName,
                                            const QString& stopCaption, bool* stopped) override;
    std::optional<QString> ChooseFolder(QWidget& owner) override;
    void UseLanguage(InterfaceLanguage shown) override { language = shown; }
    QString LastFolder() const override { return lastFolder; }
    void SetLastFolder(const QString& folder) override { lastFolder = folder; }
    void ShowNotice(const QString& text) override;
    int RunModal(QDialog& dialog) override;
    bool OpenAddress(const QUrl& address) override;
};

}  // namespace sapwick::testing
