// The one main window. It owns its controls and the MainMenu, holds the Application that every
// command works on, and is the window those commands reach through WindowPort.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "desktop.h"
#include "files_to_open.h"
#include "main_window_controls.h"
#include "menu.h"
#include "qt_translations.h"
#include "recent_menu.h"
#include "sapwick/version.h"
#include "sapwick/workflow/commands.h"
#include "sapwick/workflow/window_port.h"

namespace sapwick {

inline constexpr char kWindowCaption[] = "Sapwick v" SAPWICK_VERSION;

class MainWindow final : public QMainWindow, public WindowPort {
  public:
    // Builds the window with its menu and controls, wired to the commands; the start-up state
    // is set by StartUp (start_up.h), in systemLanguage unless the settings file names one.
    MainWindow(Desktop& desktop, std::filesystem::path executableFolder,
               InterfaceLanguage systemLanguage);
    ~MainWindow() override;

    Application& application() { return app_; }
    MainMenu& menu() { return *menu_; }
    const MainWindowControls& controls() const { return controls_; }
    Desktop& desktop() { return desktop_; }

    // The language of the string table on show: Qt's own texts and the manual follow it.
    InterfaceLanguage language() const { return language_; }
    void UseLanguage(InterfaceLanguage language);

    // Opens a page of the user manual in the browser; a notice names it when it is missing or
    // cannot be opened.
    void OpenManualPage(std::string_view page);

    // Opens files as a drop of them opens them: the pages of the first page's folder, one as a
    // single document, several as a batch. A notice then names every other file and why it
    // was not opened, so that someone who double-clicked it learns why nothing came up.
    void OpenFiles(const QStringList& paths);

    void SetLabel(WindowLabel label, const std::string& text) override;
    void SetStatus(StatusPanel panel, const std::string& text) override;
    void SetButtonEnabled(WindowButton button, bool enabled) override;
    void SetVisible(WindowPart part, bool visible) override;
    void SetPreview(std::string_view documentBytes, std::string_view charset) override;
    void ClearFileList() override;
    void AddFileListEntry(const std::string& name) override;
    std::vector<std::string> FileListEntries() const override;
    std::optional<std::string> RunOpenDialog() override;
    std::optional<std::string> RunSaveDialog(const std::string& documentName) override;
    std::optional<std::string> RunFolderDialog() override;
    bool IsChecked(int menuItem) const override;
    void CheckRadio(int menuItem) override;
    void ShowMessage(const std::string& text) override;
    void SetProgress(int position) override;
    void SetBatchRunning(bool running) override;
    void SetBatchProgress(std::uint64_t done, std::uint64_t total) override;
    bool StopRequested() override;
    void ShowBatchResults(const BatchResults& results) override;
    // A notice names the file or address when no program could be started for it.
    bool OpenWithAssociatedProgram(const std::string& pathOrAddress) override;
    void SetRecentFiles(const std::vector<std::string>& paths) override;
    void ShowPageView(const PageView& view) override;

    RecentFilesMenu& recentFiles() { return *recentFiles_; }

  protected:
    // .htm and .html files dropped on the window are opened as Open does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // While a batch runs: Escape stops it, and closing the window stops it and closes the window
    // once the document on hand is done.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The Optimize button: the command, then the input that came meanwhile is dropped.
    void Optimize();
    void BeforeAskingDuringARun();
    // Open, with pages (local pages of one folder) as the open dialog's answer.
    void OpenPages(const QStringList& pages);
    // The folder the desktop's dialogs were left in is kept for the next start.
    void KeepDialogFolder();
    // Opens the pages, then names the refused files with their reasons.
    void OpenSorted(const FilesToOpen& files);

    Desktop& desktop_;
    QtTranslations qtTranslations_;
    InterfaceLanguage language_ = InterfaceLanguage::Russian;
    Application app_;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<RecentFilesMenu> recentFiles_;
    MainWindowControls controls_;
    bool optimizing_ = false;
    bool batchRunning_ = false;
    bool stopRequested_ = false;
    bool closeAfterRun_ = false;
    QStringList pagesToOpen_;  // while OpenPages runs, the open dialog's answer
    bool shownOnce_ = false;
    std::vector<std::string> noticesBeforeShown_;  // shown once the window is
};

// Folder CR name CR name ... for several paths of one folder; the path itself for one.
std::string JoinChosenFiles(const QStringList& paths);

// A local file as a file URL; anything with a scheme of its own ("http:", "mailto:") as it is.
QUrl AddressUrl(const QString& pathOrAddress);

}  // namespace sapwick
