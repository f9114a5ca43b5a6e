// The optimizer engine's public face: a Word HTML document in, the compact document out.
// The engine keeps no state of its own; what it needs of the window (menu checks, the
// progress bar, a notice) comes through EngineWindow, everything else through arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sapwick {

// Indexes of the menu items that the engine and the commands read.
namespace menu_item {
inline constexpr int kOpen = 1;
inline constexpr int kSave = 2;
inline constexpr int kLanguage = 3;
inline constexpr int kRussian = 4;
inline constexpr int kEnglish = 5;
inline constexpr int kReplaceOriginal = 7;
inline constexpr int kAskEachFile = 8;
inline constexpr int kPrefixOpt = 9;
inline constexpr int kOtherFolder = 10;
inline constexpr int kMaximum = 12;
inline constexpr int kApproximate = 13;
inline constexpr int kClean = 14;
inline constexpr int kHelp = 16;
inline constexpr int kAbout = 17;
}  // namespace menu_item

enum class FormattingLevel { Maximum, Approximate, Clean };

enum class EngineNotice { NoBody };

// What the optimizer needs of the main window. The formatting level and the batch mode are
// read as menu checks at every test, never cached.
class EngineWindow {
  public:
    virtual ~EngineWindow() = default;
    virtual bool IsChecked(int menuItem) const = 0;
    // Range 0 to 25; larger values are shown as full.
    virtual void SetProgress(int position) = 0;
    virtual void ShowNotice(EngineNotice notice) = 0;
};

// The two tag counters of the statistics; the engine only adds to them.
struct TagCounters {
    std::int32_t tagsBefore = 0;
    std::int32_t tagsAfter = 0;
};

// One picture of a batch document that is stored in another folder, in the document's bytes.
struct BatchPicture {
    std::string_view folderPart;  // "report_files" of "report_files/image001.jpg"
    std::string_view imageName;   // "image001.jpg"
    std::string_view stem;        // the document's name up to its first "."
    std::string_view charset;     // the charset the document declares, or "" for windows-1251
};

// Copies batch pictures into the output folder. The implementation owns the folders and the
// conversion between the document's bytes and native paths.
class PictureCopier {
  public:
    virtual ~PictureCopier() = default;
    // Copies BatchSourceDir/folderPart/imageName to BatchOutputFolder/stem/imageName (creating
    // the folder) and returns the stem as it is to be written into the document.
    virtual std::string CopyBatchPicture(const BatchPicture& picture) = 0;
};

// Where the document comes from: a single document, or one file of a batch.
struct BatchContext {
    bool singleDocument = true;
    bool outputFolderChosen = false;  // BatchOutputFolder is not empty
    PictureCopier* copier = nullptr;  // used for OtherFolder batches only
};

// Rewrites text in place. A text without "<body" or "<BODY" is left unchanged and the
// NoBody notice is shown. batchFileName is the listed name of a batch document, "" otherwise.
void OptimizeDocument(EngineWindow& window, TagCounters& counters, const BatchContext& batch,
                      std::string& text, std::string_view batchFileName);

// The formatting level that the menu has checked (Maximum, else Approximate, else Clean).
FormattingLevel CheckedLevel(const EngineWindow& window);

}  // namespace sapwick
