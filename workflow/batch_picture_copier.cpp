/*
 * Copies a batch document's pictures into its picture folder and returns that folder's name in the
 * document's charset, even when nothing was copied. Names are converted to native text before a
 * path is built from them. folderMade_, copied_ and the caller's problems_ carry over between
 * calls, so later pictures build on what earlier ones did.
 */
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
        const std::filesystem::path pictureFolder = outputFolder_ / pictureFolderName_;
        std::optional<FileProblem> problem;
        // Made at the first usable picture, so a document without one gets no folder; after a
        // failure the next picture tries again.
        if (!folderMade_) {
            problem = CreatePictureFolder(pictureFolder);
            folderMade_ = !problem;
        }
        const std::filesystem::path source =
            sourceFolder_ / reference.folderPart / reference.imageName;
        if (problem) {
            // A folder problem leaves the source out of copied_, so a later call can still copy
            // it.
            Note(*problem);
        } else if (copied_.insert(source).second) {
            if (std::optional<FileProblem> copyProblem =
                    CopyPicture(sourceFolder_, source, pictureFolder / reference.imageName)
                        .Problem()) {
                Note(*copyProblem);
            }
        }
    }
    // The folder name comes from the listed file name, which is native already.
    return NativeToDocument(pictureFolderName_, picture.charset);
}

void FolderPictureCopier::Note(const FileProblem& problem) {
    // Only names are compared: a second reason for the same name is dropped.
    const bool known = std::any_of(problems_.begin(), problems_.end(),
                                   [&](const FileProblem& p) { return p.name == problem.name; });
    if (!known) problems_.push_back(problem);
}

}  // namespace sapwick
