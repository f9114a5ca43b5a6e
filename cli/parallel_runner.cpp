#include "parallel_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

namespace sapwick::cli {

void RunInOrder(std::size_t count, unsigned jobs,
                const std::function<DocumentReport(std::size_t)>& work,
                const std::function<std::uintmax_t(std::size_t)>& bytesOf,
                const std::function<void(std::size_t, DocumentReport&)>& deliver,
                const std::function<void(const Progress&)>& progress) {
    std::mutex mutex;
    std::condition_variable finishedOne;
    std::vector<std::optional<DocumentReport>> reports(count);
    Progress done;
    std::atomic<std::size_t> next{0};
    // The largest documents first, so that no thread is left with a large one at the end.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bytesOf(a) > bytesOf(b); });

    auto worker = [&] {
        for (std::size_t k = next++; k < count; k = next++) {
            const std::size_t i = order[k];
            DocumentReport report = work(i);
            const std::lock_guard<std::mutex> lock(mutex);
            reports[i] = std::move(report);
            ++done.filesDone;
            done.bytesDone += bytesOf(i);
            finishedOne.notify_one();
        }
    };
    const std::size_t threadCount =
        std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(count, 1));
    std::vector<std::jthread> threads;
    threads.reserve(threadCount);
    for (std::size_t t = 0; t < threadCount; ++t)
        threads.emplace_back(worker);

    std::size_t delivered = 0;
    std::unique_lock<std::mutex> lock(mutex);
    while (delivered < count) {
        const std::size_t seen = done.filesDone;
        finishedOne.wait(lock, [&] { return done.filesDone != seen || reports[delivered]; });
        const Progress now = done;
        std::vector<std::pair<std::size_t, DocumentReport>> ready;
        while (delivered < count && reports[delivered]) {
            ready.emplace_back(delivered, std::move(*reports[delivered]));
            reports[delivered].reset();
            ++delivered;
        }
        // The reports are printed without holding up the workers.
        lock.unlock();
        for (auto& [i, report] : ready)
            deliver(i, report);
        progress(now);
        lock.lock();
    }
}

}  // namespace sapwick::cli
