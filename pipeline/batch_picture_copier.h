// The pictures of a batch document stored in another folder: they go into the folder named after
// the document inside the output folder before the document itself is stored, so that a stored
// document has all of them; a document that is then not stored takes back the ones it made.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "sapwick/files/picture_copy.h"
#include "sapwick/optimizer.h"

namespace sapwick {

// One document's copier: it lives while that document is optimized.
class FolderPictureCopier final : public PictureCopier {
  public:
    // pictureFolderName is the document's picture folder (PictureFolderName of its name). The
    // folders and pictures that cannot be written, and the pictures skipped, go into problems.
    FolderPictureCopier(std::filesystem::path sourceFolder, std::filesystem::path outputFolder,
                        std::string pictureFolderName, PictureProblems& problems)
        : sourceFolder_(std::move(sourceFolder)),
          outputFolder_(std::move(outputFolder)),
          pictureFolderName_(std::move(pictureFolderName)),
          problems_(problems) {}

    // Notes the picture for CopyPictures and returns the folder name the reference gets.
    std::string CopyBatchPicture(const BatchPicture& picture) override;

    // Notes the picture as skipped: it lies outside the document's folder, or folders down.
    void LeaveBatchPicture(const BatchPicture& picture) override;

    // Copies the pictures noted since the document was optimized; with a group, they are handed
    // to it to take their names before the page.
    void CopyPictures(WriteGroup* group = nullptr);
    // Removes the pictures and the folder that CopyPictures made: the document was not stored.
    void TakeBack() { made_.TakeBack(); }

    // The pictures noted and not yet copied, below the source folder, in the order the document
    // shows them: what a caller without files (the web module) carries with the result.
    const std::vector<std::filesystem::path>& Noted() const { return pending_; }

  private:
    std::filesystem::path sourceFolder_;
    std::filesystem::path outputFolder_;
    std::string pictureFolderName_;
    PictureProblems& problems_;
    MadePictures made_;
    // Below the document's folder, in the order the document shows them.
    std::vector<std::filesystem::path> pending_;
    // A picture the document shows many times is copied once.
    std::set<std::filesystem::path> noted_;
};

}  // namespace sapwick
