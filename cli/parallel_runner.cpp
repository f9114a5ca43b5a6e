#include "parallel_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sapwick::cli {

namespace {

// The documents are started a block at a time, the largest of a block first, so that no thread is
// left with a large one at the end. A report waits only for documents started before it, so that
// a list of a million documents never holds a million reports.
constexpr std::size_t kBlock = 1024;

class OrderedRun {
  public:
    OrderedRun(std::size_t count, const RunCallbacks& callbacks)
        : count_(count), callbacks_(callbacks), order_(count) {
        std::iota(order_.begin(), order_.end(), std::uint32_t{0});
        for (std::size_t block = 0; block < count_; block += kBlock) {
            const auto first = order_.begin() + static_cast<std::ptrdiff_t>(block);
            const auto last =
                order_.begin() + static_cast<std::ptrdiff_t>(std::min(count_, block + kBlock));
            std::stable_sort(first, last, [&](std::uint32_t a, std::uint32_t b) {
                return callbacks_.bytesOf(a) > callbacks_.bytesOf(b);
            });
        }
    }

    std::size_t Run(unsigned jobs) {
        // One document is done on the calling thread: a thread started for it, and the wait for
        // it on another processor, cost more than the document.
        if (count_ == 1) {
            Deliver(true);
            return done_.filesDone;
        }
        const std::size_t wanted = std::min<std::size_t>(jobs, std::max<std::size_t>(count_, 1));
        std::vector<std::jthread> threads;
        threads.reserve(wanted);
        std::string reason;
        for (std::size_t t = 0; t < wanted; ++t) {
            SetRunning(+1);
            try {
                threads.emplace_back([this] { Work(); });
            } catch (const std::system_error& error) {
                // The system has no more threads to give: the ones there are go on.
                SetRunning(-1);
                reason = error.code().message();
                break;
            }
        }
        const bool mainWorks = threads.size() < wanted || wanted == 0;
        if (threads.size() < wanted) callbacks_.threadsMissing(threads.size(), wanted, reason);
        Deliver(mainWorks);
        return done_.filesDone;
    }

  private:
    // The next document to start, or nullopt when there is none or the run is to stop.
    std::optional<std::size_t> Claim() {
        if (callbacks_.stopRequested()) {
            claimingOver_ = true;
            return std::nullopt;
        }
        const std::size_t k = next_++;
        if (k >= count_) {
            claimingOver_ = true;
            return std::nullopt;
        }
        return order_[k];
    }

    void RunOne(std::size_t i) {
        DocumentReport report = callbacks_.work(i);
        const std::lock_guard<std::mutex> lock(mutex_);
        reports_.emplace(i, std::move(report));
        ++done_.filesDone;
        done_.bytesDone += callbacks_.bytesOf(i);
        changed_.notify_all();
    }

    void Work() {
        while (const std::optional<std::size_t> i = Claim())
            RunOne(*i);
        SetRunning(-1);
    }

    void SetRunning(int change) {
        const std::lock_guard<std::mutex> lock(mutex_);
        running_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(running_) + change);
        changed_.notify_all();
    }

    // On the calling thread: the reports in order, working too when threads are missing.
    void Deliver(bool mainWorks) {
        std::unique_lock<std::mutex> lock(mutex_);
        std::size_t shown = 0;  // documents done when progress was last called
        for (;;) {
            const bool finished = claimingOver_ && running_ == 0;
            std::vector<std::pair<std::size_t, DocumentReport>> ready;
            for (;;) {
                const auto report = reports_.find(delivered_);
                // Once nothing runs any more, a document never started is passed over.
                if (delivered_ == count_ || (report == reports_.end() && !finished)) break;
                if (report != reports_.end()) {
                    ready.emplace_back(delivered_, std::move(report->second));
                    reports_.erase(report);
                }
                ++delivered_;
            }
            const Progress now = done_;
            lock.unlock();
            for (auto& [i, report] : ready)
                callbacks_.deliver(i, report);
            if (now.filesDone != shown || finished) callbacks_.progress(now);
            shown = now.filesDone;
            if (delivered_ == count_) return;
            if (mainWorks && !claimingOver_) {
                if (const std::optional<std::size_t> i = Claim()) RunOne(*i);
                lock.lock();
                continue;
            }
            lock.lock();
            if (!(claimingOver_ && running_ == 0) && done_.filesDone == now.filesDone) {
                changed_.wait(lock);
            }
        }
    }

    const std::size_t count_;
    const RunCallbacks& callbacks_;
    std::mutex mutex_;
    std::condition_variable changed_;  // a document finished, or a thread ended
    std::unordered_map<std::size_t, DocumentReport> reports_;  // done, not yet delivered
    std::vector<std::uint32_t> order_;                         // the order they are started in
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> claimingOver_{false};  // no document is started any more
    std::size_t running_ = 0;                // threads still working
    std::size_t delivered_ = 0;
    Progress done_;
};

}  // namespace

std::size_t RunInOrder(std::size_t count, unsigned jobs, const RunCallbacks& callbacks) {
    OrderedRun run(count, callbacks);
    return run.Run(jobs);
}

}  // namespace sapwick::cli
