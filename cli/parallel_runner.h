// Runs the documents of a batch on several threads and hands their reports back in the order
// the documents were given, so that what is printed does not depend on the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "document_task.h"

namespace sapwick::cli {

struct Progress {
    std::size_t filesDone = 0;
    std::uintmax_t bytesDone = 0;
};

// work(i) runs for every i below count on up to jobs threads. On the calling thread, deliver(i,
// report) is called in the order of i as soon as a report and all before it are there, and
// progress(done) whenever a document is finished.
void RunInOrder(std::size_t count, unsigned jobs,
                const std::function<DocumentReport(std::size_t)>& work,
                const std::function<std::uintmax_t(std::size_t)>& bytesOf,
                const std::function<void(std::size_t, DocumentReport&)>& deliver,
                const std::function<void(const Progress&)>& progress);

}  // namespace sapwick::cli
