// The pictures of a batch stored in another folder: each document's pictures go into a folder
// named after it inside the output folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_problem.h"
#include "optimizer.h"

namespace sapwick {

class FolderPictureCopier final : public PictureCopier {
  public:
    // The folders and pictures that cannot be written are added to problems, each once.
    FolderPictureCopier(std::filesystem::path sourceFolder, std::filesystem::path outputFolder,
                        std::vector<FileProblem>& problems)
        : sourceFolder_(std::move(sourceFolder)),
          outputFolder_(std::move(outputFolder)),
          problems_(problems) {}

    std::string CopyBatchPicture(const BatchPicture& picture) override;

  private:
    void Note(const FileProblem& problem);

    std::filesystem::path sourceFolder_;
    std::filesystem::path outputFolder_;
    std::vector<FileProblem>& problems_;
    std::set<std::filesystem::path> createdFolders_;  // each picture folder is made once
};

}  // namespace sapwick
