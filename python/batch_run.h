// The documents of sapwick.optimize_files, optimized on threads of their own while Python takes
// their outcomes one at a time, in the order they were given. As the command line does, the
// threads take the documents a block at a time, the largest of a block first, so that no thread
// is left with a large one at the end; they start a block only once Python has taken the
// outcomes of all blocks but the one before it, so that a slow consumer never has the whole batch
// in memory; and they share the memory the run finds at its start.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "document_calls.h"
#include "sapwick/files/memory_limit.h"

namespace sapwick::python {

class BatchRun {
  public:
    // Checks the batch rules and starts up to jobs threads.
    BatchRun(std::vector<BatchItem> items, FormattingLevel level, unsigned jobs);
    ~BatchRun();  // Stop
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    std::size_t Size() const { return items_.size(); }
    const BatchItem& Item(std::size_t i) const { return items_[i]; }

    enum class Wait { Ready, TimedOut, Over };
    // Waits at most wait for the outcome of the next document; Ready sets outcome and index.
    Wait Next(std::chrono::milliseconds wait, Outcome& outcome, std::size_t& index);
    // Starts no further document and waits for the threads to finish the ones they have.
    void Stop();

  private:
    void Work();
    std::optional<std::size_t> Claim();
    Outcome Run(std::size_t i);

    std::vector<BatchItem> items_;
    FormattingLevel level_;
    std::vector<std::optional<Outcome>> refusals_;
    std::vector<std::uintmax_t> sizes_;  // of the files, 0 where there is none
    RunMemory memory_;                   // the threads to start, and the documents' budget
    MemoryBudget budget_;
    std::size_t block_;                 // documents in a block
    std::vector<std::uint32_t> order_;  // the order they are started in

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<Outcome>> done_;  // by index, until delivered
    std::size_t next_ = 0;                      // the place in order_ of the next one to start
    std::size_t delivered_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace sapwick::python
