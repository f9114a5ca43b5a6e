// The pictures of a batch document stored in another folder: they go into the folder named after
// the document inside the output folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_problem.h"
#include "optimizer.h"

namespace sapwick {

// One document's copier: it lives while that document is optimized.
class FolderPictureCopier final : public PictureCopier {
  public:
    // pictureFolderName is the document's picture folder (PictureFolderName of its name). The
    // folders and pictures that cannot be written are added to problems, each once.
    FolderPictureCopier(std::filesystem::path sourceFolder, std::filesystem::path outputFolder,
                        std::string pictureFolderName, std::vector<FileProblem>& problems)
        : sourceFolder_(std::move(sourceFolder)),
          outputFolder_(std::move(outputFolder)),
          pictureFolderName_(std::move(pictureFolderName)),
          problems_(problems) {}

    std::string CopyBatchPicture(const BatchPicture& picture) override;

  private:
    void Note(const FileProblem& problem);

    std::filesystem::path sourceFolder_;
    std::filesystem::path outputFolder_;
    std::string pictureFolderName_;
    std::vector<FileProblem>& problems_;
    bool folderMade_ = false;
    // A picture the document shows many times is copied once.
    std::set<std::filesystem::path> copied_;
};

}  // namespace sapwick
