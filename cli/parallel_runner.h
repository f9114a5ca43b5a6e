// Runs the documents of a batch on several threads and hands their reports back in the order
// the documents were given, so that what is printed does not depend on the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "document_task.h"

namespace sapwick::cli {

struct Progress {
    std::size_t filesDone = 0;
    std::uintmax_t bytesDone = 0;
};

struct RunCallbacks {
    std::function<DocumentReport(std::size_t)> work;            // on any thread
    std::function<std::uintmax_t(std::size_t)> bytesOf;         // the size of document i
    std::function<void(std::size_t, DocumentReport&)> deliver;  // on the calling thread
    std::function<void(const Progress&)> progress;              // on the calling thread
    std::function<bool()> stopRequested;  // asked before each document: true starts no more
    // Fewer threads than asked for could be started (reason: why not); the calling thread then
    // optimizes documents too. Called once, on the calling thread, before any report.
    std::function<void(std::size_t started, std::size_t wanted, const std::string& reason)>
        threadsMissing;
};

// work(i) runs for every i below count on up to jobs threads (jobs 0: on the calling thread
// alone), until stopRequested says no more.
// deliver(i, report) is called in the order of i as soon as a report and all before it are there
// (a document never started is passed over once nothing runs any more), and progress(done)
// whenever a document is finished. Returns how many documents were done.
std::size_t RunInOrder(std::size_t count, unsigned jobs, const RunCallbacks& callbacks);

}  // namespace sapwick::cli
