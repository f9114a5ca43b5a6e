// The optimizer engine's public face: a Word HTML document and the options in, the compact
// document and a result out. The engine keeps no state of its own and knows nothing of windows,
// files or menus: everything it needs comes in the options.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace sapwick {

enum class FormattingLevel { Maximum, Approximate, Clean };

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
    // Copies the picture folderPart/imageName of the document's folder to stem/imageName of the
    // output folder (creating the folder) and returns the stem as it is to be written into the
    // document; "" leaves the reference as it is.
    virtual std::string CopyBatchPicture(const BatchPicture& picture) = 0;
    // Told of a picture whose reference leads out of the document's folder ("../x.gif") or more
    // than one folder down ("a_files/sub/x.gif"): it is not copied and its reference stays as
    // written, no longer leading to it from the output folder, so that the run can name it.
    virtual void LeaveBatchPicture(const BatchPicture& picture) { static_cast<void>(picture); }
};

// Where the pictures of the result are: where they are now (the references keep naming them),
// or copied with a batch document into another folder, where each reference to the document's
// own picture folder is pointed at the folder named after the document.
struct PictureStorage {
    PictureCopier* copier = nullptr;  // null: the pictures stay where they are
    std::string fileName;             // the batch document's listed name, which names the folder

    static PictureStorage Unmoved() { return {}; }
    static PictureStorage BatchCopy(PictureCopier& copier, std::string fileName) {
        return {&copier, std::move(fileName)};
    }
    bool Copies() const { return copier != nullptr; }
};

// Called as the document is worked through with the position of a bar of 25 steps: from 0 to 25,
// more for some short texts, which a bar shows as full.
using ProgressCallback = std::function<void(int position)>;

struct OptimizeOptions {
    FormattingLevel level = FormattingLevel::Approximate;
    PictureStorage pictures;
    ProgressCallback progress;  // may be empty
};

enum class OptimizeStatus {
    Optimized,
    NoBody,  // the text has neither "<body" nor "<BODY": it is left as it is
};

struct OptimizeResult {
    OptimizeStatus status = OptimizeStatus::Optimized;
    // The tags of the document and of the result, as the statistics count them.
    std::int64_t tagsBefore = 0;
    std::int64_t tagsAfter = 0;
};

// Rewrites text in place: the document's buffer takes the result, so that a large document is
// not held twice.
OptimizeResult OptimizeDocument(std::string& text, const OptimizeOptions& options);

}  // namespace sapwick
