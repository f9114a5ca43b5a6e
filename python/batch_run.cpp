#include "batch_run.h"

#include <algorithm>
#include <system_error>

#include "sapwick/files/memory_limit.h"

namespace sapwick::python {

namespace {

unsigned ThreadsFor(std::size_t documents, unsigned jobs) {
    return static_cast<unsigned>(
        std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(documents, 1)));
}

}  // namespace

BatchRun::BatchRun(std::vector<BatchItem> items, FormattingLevel level, unsigned jobs)
    : items_(std::move(items)),
      level_(level),
      refusals_(RefusalsOf(items_)),
      budget_(UsableMemory(ThreadsFor(items_.size(), jobs))),
      ahead_(4 * std::size_t{ThreadsFor(items_.size(), jobs)}),
      done_(items_.size()) {
    const unsigned threads = ThreadsFor(items_.size(), jobs);
    for (unsigned t = 0; t < threads && !items_.empty(); ++t) {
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
    changed_.wait(lock, [this] {
        return stopping_ || next_ >= items_.size() || next_ < delivered_ + ahead_;
    });
    if (stopping_ || next_ >= items_.size()) return std::nullopt;
    return next_++;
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
        // No thread could be started: the caller's thread works.
        index = delivered_++;
        next_ = delivered_;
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
