// A one-line progress bar on standard error: the documents and bytes done of the whole run.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace sapwick::cli {

class ProgressBar {
  public:
    // A bar that is not enabled draws nothing.
    ProgressBar(bool enabled, std::size_t files, std::uintmax_t bytes)
        : enabled_(enabled), files_(files), bytes_(bytes) {}

    // Redraws the bar, at most a few times a second unless everything is done.
    void Show(std::size_t filesDone, std::uintmax_t bytesDone);
    // Takes the bar off the line, so that a message can be written there.
    void Clear();

  private:
    bool enabled_;
    bool drawn_ = false;
    std::size_t files_;
    std::uintmax_t bytes_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace sapwick::cli
