// Shared pieces of the window's command tests: a scripted window whose dialogs answer from queues
// and whose notices are recorded, and the application it belongs to.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/workflow/commands.h"
#include "sapwick/workflow/window_port.h"
#include "test_files.h"

namespace sapwick::testing {

class ScriptedWindow final : public WindowPort {
  public:
    void SetLabel(WindowLabel label, const std::string& text) override { labels[label] = text; }
    void SetStatus(StatusPanel panel, const std::string& text) override;
    void SetButtonEnabled(WindowButton button, bool on) override { enabled[button] = on; }
    void SetVisible(WindowPart part, bool on) override { visible[part] = on; }
    void SetPreview(std::string_view documentBytes, std::string_view charset) override {
        preview = documentBytes;
        previewCharset = charset;
    }
    void ClearFileList() override { fileList.clear(); }
    void AddFileListEntry(const std::string& name) override { fileList.push_back(name); }
    std::vector<std::string> FileListEntries() const override { return fileList; }

    std::optional<std::string> RunOpenDialog() override { return Answer(openAnswers, "open"); }
    std::optional<std::string> RunSaveDialog(const std::string&) override {
        if (dialogsRun["save"] == stopAtSaveDialog) {
            ++dialogsRun["save"];
            stop = true;
            return std::nullopt;
        }
        return Answer(saveAnswers, "save");
    }
    std::optional<std::string> RunFolderDialog() override {
        return Answer(folderAnswers, "folder");
    }

    bool IsChecked(int menuItem) const override { return checked.count(menuItem) > 0; }
    void CheckRadio(int menuItem) override;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void SetProgress(int position) override {
        progress.push_back(position);
        if (onProgress) onProgress(position);
    }
    bool OpenWithAssociatedProgram(const std::string& pathOrAddress) override {
        opened.push_back(pathOrAddress);
        return true;
    }
    void SetRecentFiles(const std::vector<std::string>& paths) override { recentFiles = paths; }
    void SetBatchRunning(bool running) override { batchRunning.push_back(running); }
    void SetBatchProgress(std::uint64_t done, std::uint64_t total) override {
        batchProgress.emplace_back(done, total);
        if (onBatchProgress) onBatchProgress(done);
    }
    bool StopRequested() override {
        if (++stopQueries == stopAtQuery) stop = true;
        return stop;
    }
    void ShowBatchResults(const BatchResults& shown) override { results.push_back(shown); }
    void ShowPageView(const PageView& view) override {
        pageViews.push_back({view.caption, view.beforeHeading, view.afterHeading,
                             std::string(view.original), std::string(view.result), view.folder});
    }

    std::string Label(WindowLabel label) const;
    bool Enabled(WindowButton button) const;
    bool Visible(WindowPart part) const;

    std::map<WindowLabel, std::string> labels;
    std::map<StatusPanel, std::string> status;
    std::vector<std::string> stateHistory;  // every text of the state panel, in order
    std::map<WindowButton, bool> enabled;
    std::map<WindowPart, bool> visible;
    std::string preview;
    std::string previewCharset;
    std::vector<std::string> fileList;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::map<std::string, int> dialogsRun;  // "open", "save", "folder"
    std::set<int> checked;
    std::vector<std::string> messages;
    std::vector<int> progress;
    std::function<void(int)> onProgress;  // a test's fault, injected while a document is optimized
    std::vector<std::string> opened;
    std::vector<std::string> recentFiles;
    std::vector<bool> batchRunning;  // each SetBatchRunning, in order
    std::vector<std::pair<std::uint64_t, std::uint64_t>> batchProgress;
    bool stop = false;          // what StopRequested answers
    int stopQueries = 0;        // how often it was asked
    int stopAtQuery = -1;       // the query (from 1) from which on it answers true
    int stopAtSaveDialog = -1;  // the save dialog (from 0) in which Stop is pressed
    std::vector<BatchResults> results;
    std::function<void(std::uint64_t)> onBatchProgress;  // as onProgress, for a batch's bytes
    struct ShownPage {
        std::string caption, beforeHeading, afterHeading, original, result;
        fs::path folder;
    };
    std::vector<ShownPage> pageViews;

  private:
    std::optional<std::string> Answer(std::deque<std::optional<std::string>>& answers,
                                      const std::string& dialog);
};

// The application of the tests: the scripted window, Russian texts, a temporary folder that
// stands for the executable's folder.
struct Workbench {
    Workbench();
    TempFolder temp;
    ScriptedWindow window;
    Application app;
    // Checks the level and batch items, as the settings file does at start-up.
    void Check(int levelItem, int batchItem);
    // File > Open with the dialog answering chosen (a path, or a folder and CR-separated names).
    void Open(const std::optional<std::string>& chosen);
    // File > Save with the dialog answering chosen.
    void Save(const std::optional<std::string>& chosen);
};

// The optimizer's result for text, at the window's current checks, for a single document.
std::string Optimized(const ScriptedWindow& checks, std::string text);

}  // namespace sapwick::testing
