#include "batch_run.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <system_error>

namespace sapwick::python {

namespace {

unsigned ThreadsFor(std::size_t documents, unsigned jobs) {
    return static_cast<unsigned>(
        std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(documents, 1)));
}

// Stored results leave small outcomes; results handed back hold their bytes until Python takes
// them, so fewer of them are made ahead.
std::size_t BlockFor(const std::vector<BatchItem>& items, unsigned threads) {
    const bool stored = std::all_of(items.begin(), items.end(),
                                    [](const BatchItem& item) { return item.outputFolder; });
    return stored ? 1024 : 4 * std::size_t{threads};
}

std::vector<std::uintmax_t> SizesOf(const std::vector<BatchItem>& items) {
    std::vector<std::uintmax_t> sizes;
    sizes.reserve(items.size());
    for (const BatchItem& item : items) {
        std::error_code code;
        const std::uintmax_t size = std::filesystem::file_size(item.path, code);
        sizes.push_back(code ? 0 : size);
    }
    return sizes;
}

// As the command line chooses them: under an address-space limit only the threads whose stacks
// and heaps leave the largest document its shares.
RunMemory MemoryFor(const std::vector<std::uintmax_t>& sizes, unsigned jobs) {
    const std::uintmax_t largest =
        sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    return ChooseRunMemory(CurrentMemoryLimits(), ThreadsFor(sizes.size(), jobs),
                           largest * kDocumentShares);
}

std::vector<std::uint32_t> LargestFirstInBlocks(const std::vector<std::uintmax_t>& sizes,
                                                std::size_t block) {
    std::vector<std::uint32_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    for (std::size_t first = 0; first < order.size(); first += block) {
        const auto begin = order.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end =
            order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), first + block));
        std::stable_sort(begin, end,
                         [&](std::uint32_t a, std::uint32_t b) { return sizes[a] > sizes[b]; });
    }
    return order;
}

}  // namespace

BatchRun::BatchRun(std::vector<BatchItem> items, FormattingLevel level, unsigned jobs)
    : items_(std::move(items)),
      level_(level),
      refusals_(RefusalsOf(items_)),
      sizes_(SizesOf(items_)),
      memory_(MemoryFor(sizes_, jobs)),
      budget_(memory_.budget),
      block_(BlockFor(items_, std::max(memory_.threads, 1U))),
      order_(LargestFirstInBlocks(sizes_, block_)),
      done_(items_.size()) {
    // No thread at all under a tight limit: the caller's thread then works alone.
    for (unsigned t = 0; t < memory_.threads && !items_.empty(); ++t) {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // the system has no more threads to give: the ones there are go on
        }
    }
}

BatchRun::~BatchRun() {
    Stop();
}

void BatchRun::Stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

Outcome BatchRun::Run(std::size_t i) {
    if (refusals_[i]) return std::move(*refusals_[i]);
    return OptimizeItem(items_[i], level_, budget_);
}

std::optional<std::size_t> BatchRun::Claim() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A block starts once all blocks but the one before it are delivered.
    changed_.wait(lock, [this] {
        return stopping_ || next_ >= items_.size() || next_ / block_ <= delivered_ / block_ + 1;
    });
    if (stopping_ || next_ >= items_.size()) return std::nullopt;
    return order_[next_++];
}

void BatchRun::Work() {
    while (const std::optional<std::size_t> i = Claim()) {
        Outcome outcome = Run(*i);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_[*i] = std::move(outcome);
        }
        changed_.notify_all();
    }
}

BatchRun::Wait BatchRun::Next(std::chrono::milliseconds wait, Outcome& outcome,
                              std::size_t& index) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (delivered_ >= items_.size() || stopping_) return Wait::Over;
    if (threads_.empty()) {
        // No thread could be started: the caller's thread works, in the order given.
        index = delivered_++;
        lock.unlock();
        outcome = Run(index);
        return Wait::Ready;
    }
    if (!changed_.wait_for(lock, wait, [this] { return done_[delivered_].has_value(); })) {
        return Wait::TimedOut;
    }
    index = delivered_++;
    outcome = std::move(*done_[index]);
    done_[index].reset();
    lock.unlock();
    changed_.notify_all();
    return Wait::Ready;
}

}  // namespace sapwick::python
