// The end of a batch: what became of each listed document, and the summary above that list.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "sapwick/workflow/ui_strings.h"
#include "sapwick/workflow/window_port.h"

namespace sapwick {

class BatchResultsList {
  public:
    explicit BatchResultsList(const UiStrings& strings) : strings_(strings) {}

    void Stored(const std::string& name, const std::filesystem::path& result);
    // Left as it is on purpose, or not optimized or not written: reason says why.
    void Skipped(const std::string& name, std::string reason);
    void Failed(const std::string& name, std::string reason);
    // AskEachFile: the save dialog was cancelled, or the batch was stopped in it.
    void NotSaved(const std::string& name, bool stopped);
    // The batch was stopped before these.
    void NotStarted(const std::vector<std::string>& names);

    std::size_t StoredCount() const { return stored_; }

    // "Сохранено: 3 из 5.", "Пакет остановлен. Обработано: 2 из 5." when it was stopped, then
    // notice (the pictures that were not copied) after an empty line.
    BatchResults Finish(bool stopped, const std::string& notice);

  private:
    void Add(const std::string& name, BatchResults::Kind kind, std::string text);

    const UiStrings& strings_;
    BatchResults results_;
    std::size_t stored_ = 0;
    std::size_t started_ = 0;  // the documents the batch came to
};

}  // namespace sapwick
