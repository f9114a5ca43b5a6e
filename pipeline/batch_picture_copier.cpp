#include "batch_picture_copier.h"

#include <optional>

#include "sapwick/pipeline/code_page.h"

namespace sapwick {

std::string FolderPictureCopier::CopyBatchPicture(const BatchPicture& picture) {
    // No folder to copy into (a name without a file name): the reference stays as it is.
    if (pictureFolderName_.empty()) return {};
    const std::optional<std::string> folderPart =
        DocumentToNative(picture.folderPart, picture.charset);
    const std::optional<std::string> imageName =
        DocumentToNative(picture.imageName, picture.charset);
    const PictureReference reference{folderPart.value_or(""), imageName.value_or("")};
    // A name that is no text of the document's charset cannot name a file it has.
    if (folderPart && imageName && StaysInsideFolder(reference)) {
        std::filesystem::path source = sourceFolder_ / reference.folderPart / reference.imageName;
        if (noted_.insert(source).second) pending_.push_back(std::move(source));
    }
    // The folder name comes from the listed file name, which is native already.
    return NativeToDocument(pictureFolderName_, picture.charset);
}

void FolderPictureCopier::LeaveBatchPicture(const BatchPicture& picture) {
    const std::optional<std::string> folderPart =
        DocumentToNative(picture.folderPart, picture.charset);
    const std::optional<std::string> imageName =
        DocumentToNative(picture.imageName, picture.charset);
    if (!folderPart || !imageName) return;
    const std::filesystem::path source = sourceFolder_ / *folderPart / *imageName;
    problems_.Note(
        {PictureOutcome::Skipped, FileError::Of(source, FileError::Kind::OutsideFolder)});
}

void FolderPictureCopier::CopyPictures() {
    if (pending_.empty()) return;
    const std::filesystem::path pictureFolder = outputFolder_ / pictureFolderName_;
    if (std::optional<FileError> error = CreatePictureFolder(pictureFolder, made_)) {
        problems_.NoteNotWritten(*error);
        return;
    }
    for (const std::filesystem::path& source : pending_) {
        const std::filesystem::path target = pictureFolder / source.filename();
        const PictureCopyResult copy = CopyPicture(sourceFolder_, source, target);
        problems_.Note(copy);
        made_.Note(copy, target);
    }
    pending_.clear();
}

}  // namespace sapwick
