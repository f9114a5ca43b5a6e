/*
 * Turns the optimizer's position in one document into bytes done over the whole batch. For each
 * document the order is Start, Within as often as needed, then Finish: Start picks the size that
 * Within scales, and Finish adds it to done_. Show sends the same figures to the state panel and
 * the progress bar.
 */
#include "batch_progress.h"

#include <algorithm>
#include <numeric>

#include "sapwick/workflow/size_text.h"

namespace sapwick {

namespace {

// The optimizer's progress runs from 0 to this.
constexpr int kOptimizerSteps = 25;

}  // namespace

std::string BatchPositionText(const UiStrings& s, std::size_t file, std::size_t files,
                              std::uint64_t bytesDone, std::uint64_t bytes) {
    return s.WordFile + " " + std::to_string(file) + " " + s.WordOf + " " + std::to_string(files) +
           ", " + SizeOfText(s, bytesDone, bytes);
}

std::vector<std::uint64_t> DocumentSizes(const std::filesystem::path& folder,
                                         const std::vector<std::string>& names) {
    std::vector<std::uint64_t> sizes;
    sizes.reserve(names.size());
    for (const std::string& name : names) {
        std::error_code code;
        const std::uintmax_t size = std::filesystem::file_size(folder / name, code);
        // A failed size still takes its place, so index i here stays document i of names.
        sizes.push_back(code ? 0 : size);
    }
    return sizes;
}

// total_ is summed from the member, already filled because sizes_ is declared before it; the
// parameter is moved from by then.
BatchProgress::BatchProgress(Application& app, std::vector<std::uint64_t> sizes)
    : app_(app),
      sizes_(std::move(sizes)),
      total_(std::accumulate(sizes_.begin(), sizes_.end(), std::uint64_t{0})) {}

void BatchProgress::Start(std::size_t index) {
    index_ = index;
    Show(0);
}

void BatchProgress::Within(int position) {
    const std::uint64_t size = index_ < sizes_.size() ? sizes_[index_] : 0;
    const auto step = static_cast<std::uint64_t>(std::clamp(position, 0, kOptimizerSteps));
    // Dividing first keeps size * step from overflowing, and the second term restores the
    // remainder: 1010 bytes at step 5 give 40 * 5 + 10 * 5 / 25 = 202.
    Show(size / kOptimizerSteps * step + size % kOptimizerSteps * step / kOptimizerSteps);
}

void BatchProgress::Finish() {
    if (index_ < sizes_.size()) done_ += sizes_[index_];
    Show(0);
}

void BatchProgress::Show(std::uint64_t withinBytes) {
    const std::uint64_t done = std::min(done_ + withinBytes, total_);
    const UiStrings& s = app_.strings;
    // Without the state's prefix: with it, "Condition of the processing: " leaves the numbers no
    // room in English.
    app_.window.SetStatus(
        StatusPanel::State,
        BatchPositionText(s, std::min(index_ + 1, sizes_.size()), sizes_.size(), done, total_));
    app_.window.SetBatchProgress(done, total_);
}

}  // namespace sapwick
