// Shared pieces of the workflow tests: a scripted window whose dialogs answer from queues and
// whose notices are recorded, temporary folders, and small Word-like documents.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "window_port.h"

// Set in the build with the address sanitizer, which reserves more address space than a test's
// limit on it (RLIMIT_AS) allows.
#if defined(__SANITIZE_ADDRESS__)
#define SAPWICK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SAPWICK_ADDRESS_SANITIZER 1
#endif
#endif

namespace sapwick::testing {

namespace fs = std::filesystem;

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

  private:
    std::optional<std::string> Answer(std::deque<std::optional<std::string>>& answers,
                                      const std::string& dialog);
};

// A folder of its own below the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const fs::path& relative) const { return path_ / relative; }

  private:
    fs::path path_;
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

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

void WriteBytes(const fs::path& path, std::string_view bytes);
std::string ReadBytes(const fs::path& path);  // "" and a test failure when it cannot be read

// Every file below folder, by its path relative to it, with its bytes ("<folder>" for a folder,
// "<special file>" for a FIFO, socket or device).
std::map<std::string, std::string> FolderContents(const fs::path& folder);

// A small Word-like page in windows-1251 (or the given charset) around body.
std::string WordDocument(std::string_view body, std::string_view charset = "windows-1251");

// The optimizer's result for text, at the window's current checks, for a single document.
std::string Optimized(const ScriptedWindow& checks, std::string text);

// Runs action and counts the files written into folder meanwhile (each file closed after
// writing counts once, whether it is renamed afterwards or not). The folder must be there.
int FilesWrittenIn(const fs::path& folder, const std::function<void()>& action);

// The bytes of text in charset as UTF-8, by iconv itself (a test failure when they are not text
// of it): the tests' own reading of a charset, beside the program's.
std::string IconvToUtf8(const std::string& text, const std::string& charset);

// The Word corpus, when it is there.
std::optional<fs::path> CorpusFolder();

// The rows of the corpus's MANIFEST.tsv below its heading, each split at its tabs.
std::vector<std::vector<std::string>> CorpusManifestRows(const fs::path& corpus);

}  // namespace sapwick::testing
