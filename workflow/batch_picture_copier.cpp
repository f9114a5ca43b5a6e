#include "batch_picture_copier.h"

#include <algorithm>
#include <optional>

#include "code_page.h"
#include "picture_copy.h"

namespace sapwick {

std::string FolderPictureCopier::CopyBatchPicture(const BatchPicture& picture) {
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

void FolderPictureCopier::CopyPictures() {
    if (pending_.empty()) return;
    const std::filesystem::path pictureFolder = outputFolder_ / pictureFolderName_;
    if (std::optional<FileProblem> problem = CreatePictureFolder(pictureFolder)) {
        Note(*problem);
        return;
    }
    for (const std::filesystem::path& source : pending_) {
        const PictureCopyResult copied =
            CopyPicture(sourceFolder_, source, pictureFolder / source.filename());
        if (std::optional<FileProblem> problem = copied.Problem()) Note(*problem);
    }
    pending_.clear();
}

void FolderPictureCopier::Note(const FileProblem& problem) {
    const bool known = std::any_of(problems_.begin(), problems_.end(),
                                   [&](const FileProblem& p) { return p.name == problem.name; });
    if (!known) problems_.push_back(problem);
}

}  // namespace sapwick
