// Where a batch stands while it runs: the progress bar for all of its bytes and the state panel
// with the document on hand and the bytes done, "файл 3 из 5, 1,2 из 40,1 МБ" (no prefix).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sapwick/workflow/commands.h"

namespace sapwick {

// "файл 3 из 5, 1,2 из 40,1 МБ": file counts from 1.
std::string BatchPositionText(const UiStrings& strings, std::size_t file, std::size_t files,
                              std::uint64_t bytesDone, std::uint64_t bytes);

// The sizes of the listed documents as the file system gives them, 0 where it gives none.
std::vector<std::uint64_t> DocumentSizes(const std::filesystem::path& folder,
                                         const std::vector<std::string>& names);

class BatchProgress {
  public:
    BatchProgress(Application& app, std::vector<std::uint64_t> sizes);

    // Document index (from 0) begins.
    void Start(std::size_t index);
    // The optimizer's position in it, 0 to 25.
    void Within(int position);
    // It is done, whatever became of it.
    void Finish();

  private:
    void Show(std::uint64_t withinBytes);

    Application& app_;
    std::vector<std::uint64_t> sizes_;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;  // the bytes of the documents before the one on hand
    std::size_t index_ = 0;
};

}  // namespace sapwick
