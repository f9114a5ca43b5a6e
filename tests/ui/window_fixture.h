// The real main window in its start-up state, with a temporary folder standing for the
// executable's folder, a copy of the bundled sample document, and a scripted desktop.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main_window.h"
#include "sapwick/optimizer.h"
#include "sapwick/workflow/menu_items.h"
#include "scripted_desktop.h"

// Qt's strings in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace sapwick::testing {

namespace fs = std::filesystem;

// A path as Qt takes it.
QString Qt(const fs::path& path);

std::string ReadBytes(const fs::path& path);  // "" and a test failure when it cannot be read
void WriteBytes(const fs::path& path, std::string_view bytes);

// Text of a label (status panels included) or a button as UTF-8.
std::string TextOf(const QLabel* label);
// The whole text of a label that shows long texts elided.
std::string TextOf(const ElidingLabel* label);
std::string TextOf(const QAbstractButton* button);

// What the optimizer makes of text at level, its pictures left where they are.
struct Optimization {
    std::string text;
    OptimizeResult counters;
};
Optimization OptimizedAt(FormattingLevel level, std::string text);

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new window over the same executable folder, as after a restart of the program.
    void StartWindow();
    // The desktop the window is built with: the scripted one unless a test needs the real one.
    virtual Desktop& WindowDesktop() { return desktop; }

    MainWindow& Window() { return *window_; }
    const MainWindowControls& Controls() { return window_->controls(); }
    Application& App() { return window_->application(); }

    fs::path ExecutableFolder() const { return executableFolder_.path().toStdString(); }
    fs::path SettingsFile() const { return ExecutableFolder() / "spk.ini"; }
    // Holds sample.htm and its pictures in sample_files.
    fs::path Documents() const { return documents_.path().toStdString(); }
    fs::path Sample() const { return Documents() / "sample.htm"; }
    // The sample once more in Documents under another name (its pictures stay in sample_files).
    fs::path CopySample(const std::string& name) const;
    // The user manual beside the executable, as the build puts it there.
    void InstallManual() const;
    // A page of that manual ("ru" or "en") as the address it is opened at.
    QUrl ManualPageUrl(const std::string& language, const std::string& page) const;

    // The list at the end of each batch from now on is closed with OK, its summary and its rows
    // ("name | what became of it") kept here.
    void KeepBatchResults();
    QString batchSummary;
    QStringList batchRows;

    void ClickItem(int item);
    void ClickOptimize();
    void ClickBrowse();
    // Open with the dialog answering paths.
    void OpenFiles(const std::vector<fs::path>& paths);

    ScriptedDesktop desktop;
    // The language of the system's locale, which the window starts in without a settings file.
    InterfaceLanguage systemLanguage = InterfaceLanguage::Russian;

  private:
    QTemporaryDir executableFolder_;
    QTemporaryDir documents_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace sapwick::testing
