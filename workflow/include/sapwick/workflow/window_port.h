// What the commands need of the main window. The Qt window implements it; the tests implement
// it with a scripted window whose dialogs answer from a queue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sapwick {

enum class WindowLabel {
    FileName,  // statistics panel, left
    SizeBefore,
    TagCount,
    SizeAfter,  // statistics panel, right
    RemovedBytes,
    RemovedTags,
    FilesChosen,  // batch panel
    FilesOptimized,
    Folder,
};

enum class StatusPanel { Format = 0, State = 1 };

enum class WindowButton { Optimize, Browse };

enum class WindowPart { Preview, FileList, BatchPanel };

// The optimized document beside the original, both drawn as pages, so that the level is judged
// before the result is saved.
struct PageView {
    std::string caption;        // names the document
    std::string beforeHeading;  // above the original: "До обработки: 3,6 КБ"
    std::string afterHeading;   // above the result
    std::string_view original;  // the document's bytes, decoded from originalCharset
    std::string originalCharset;
    std::string_view result;
    std::string resultCharset;
    // The document's folder: the pictures of both are read from there, and from nowhere else.
    std::filesystem::path folder;
};

// The end of a batch: what became of each listed document, and the summary above the list.
struct BatchResults {
    enum class Kind {
        Stored,      // its result was stored: text is where
        Skipped,     // left as it is on purpose: text says why
        Failed,      // not optimized, or its result not written: text says why
        NotSaved,    // optimized, but its result was not saved (AskEachFile): text says why
        NotStarted,  // the batch was stopped before it
    };
    struct Entry {
        std::string name;  // as listed
        Kind kind = Kind::Stored;
        std::string text;
    };
    std::string summary;  // how many were stored, whether the batch was stopped, pictures
    std::vector<Entry> entries;
};

class WindowPort {
  public:
    virtual ~WindowPort() = default;

    // Texts are UTF-8 (interface strings, native file names and numbers).
    virtual void SetLabel(WindowLabel label, const std::string& text) = 0;
    virtual void SetStatus(StatusPanel panel, const std::string& text) = 0;
    virtual void SetButtonEnabled(WindowButton button, bool enabled) = 0;
    virtual void SetVisible(WindowPart part, bool visible) = 0;

    // The preview memo shows document bytes decoded from the document's charset
    // ("" for windows-1251).
    virtual void SetPreview(std::string_view documentBytes, std::string_view charset) = 0;

    virtual void ClearFileList() = 0;
    virtual void AddFileListEntry(const std::string& name) = 0;
    virtual std::vector<std::string> FileListEntries() const = 0;

    // The open dialog: one file gives its full path; several give the folder, then a CR and a
    // name for each file. nullopt when cancelled.
    virtual std::optional<std::string> RunOpenDialog() = 0;
    // The save dialog (asks before overwriting): the chosen path, or nullopt. documentName is
    // the document whose result is saved, named in the dialog's caption so that the user knows
    // which one it is ("" for the document on show). While a batch runs the dialog can also
    // stop it: nullopt, and StopRequested() is then true.
    virtual std::optional<std::string> RunSaveDialog(const std::string& documentName) = 0;
    // The folder dialog: the chosen folder without a trailing separator, or nullopt.
    virtual std::optional<std::string> RunFolderDialog() = 0;

    // Menu checks by item index.
    virtual bool IsChecked(int menuItem) const = 0;
    virtual void CheckRadio(int menuItem) = 0;

    // A message box with the caption "Sapwick" and an OK button; returns when it is closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // The progress bar, range 0 to 25 (larger values shown full).
    virtual void SetProgress(int position) = 0;

    // A batch runs (true) or has ended: the Stop button stands in Browse's place, and Escape,
    // the Stop button of a batch's save dialog and closing the window stop the batch.
    virtual void SetBatchRunning(bool running) = 0;
    // The progress bar for the whole batch: done of total bytes. The real window handles the
    // input that waits meanwhile, Stop and Escape only.
    virtual void SetBatchProgress(std::uint64_t done, std::uint64_t total) = 0;
    // True once the batch was asked to stop, with the input that waits handled first.
    virtual bool StopRequested() = 0;
    // The end of a batch, shown until it is closed.
    virtual void ShowBatchResults(const BatchResults& results) = 0;
    // Opens a file or an address with the program the desktop associates with it.
    virtual bool OpenWithAssociatedProgram(const std::string& pathOrAddress) = 0;
    // Shows view until it is closed.
    virtual void ShowPageView(const PageView& view) = 0;
    // The documents opened last, the last first, to be opened again from the menu.
    virtual void SetRecentFiles(const std::vector<std::string>& paths) = 0;
};

}  // namespace sapwick
