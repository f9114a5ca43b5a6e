/*
 * Gathers a document's pictures while it is optimized and copies them in one later step.
 * CopyBatchPicture queues a path relative to the source folder and returns the folder name for the
 * reference; CopyPictures then opens the picture folder, copies the queue and empties it. Outcomes
 * go into problems_, which belongs to the caller, and what was made goes into made_, so that
 * TakeBack can undo it.
 */
#include "batch_picture_copier.h"

#include <optional>

#include "sapwick/document_facts.h"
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
        std::filesystem::path relative = reference.folderPart / reference.imageName;
        // noted_ outlives the queue: a picture shown again is not queued twice, even after
        // CopyPictures has emptied pending_.
        if (noted_.insert(relative).second) pending_.push_back(std::move(relative));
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
    const std::string written =
        std::string(picture.folderPart) + "/" + std::string(picture.imageName);
    // The reason is chosen from the path as the document wrote it, in its own charset, not from
    // the converted one.
    const FileError::Kind why =
        StepsOutOfFolder(written) ? FileError::Kind::OutsideFolder : FileError::Kind::FoldersDown;
    problems_.Note({PictureOutcome::Skipped, FileError::Of(source, why)});
}

void FolderPictureCopier::CopyPictures(WriteGroup* group) {
    if (pending_.empty()) return;
    PictureTargetFolder pictureFolder;
    // A folder that cannot be opened is noted once, not for each picture, and pending_ stays
    // filled.
    if (std::optional<FileError> error = pictureFolder.Open(outputFolder_ / pictureFolderName_)) {
        problems_.NoteNotWritten(*error);
        return;
    }
    // Only a folder made here is noted for removal, in made_ and in the group; one that was there
    // before stays.
    if (pictureFolder.Made()) {
        made_.NoteFolder(pictureFolder.Path());
        if (group) group->NoteMadeFolder(pictureFolder.Path());
    }
    pictureFolder.DeferTo(group);
    const PictureSourceFolder from(sourceFolder_);
    // The folder part is dropped in the target: pics/a.png is stored as a.png.
    for (const std::filesystem::path& relative : pending_) {
        const PictureCopyResult copy =
            CopyPicture(from, relative, pictureFolder, relative.filename());
        problems_.Note(copy);
        made_.Note(copy, pictureFolder.Path() / relative.filename());
    }
    pending_.clear();
}

}  // namespace sapwick
