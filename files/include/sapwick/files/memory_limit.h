// How large a document may be: the size beyond which it is refused before anything is allocated
// for it, so that one huge file fails alone instead of ending the whole run.
#pragma once

#include <cstdint>

namespace sapwick {

// The memory this process can still take, in bytes: the least of what the system has available
// (free memory and the caches it can drop), what its control group's limit leaves, and what its
// address-space and data-size limits (ulimit -v, ulimit -d) leave above what it uses now. Under
// an address-space limit, threadsToStart threads that are about to start take their stacks and
// heaps out of it too.
std::uint64_t UsableMemory(unsigned threadsToStart = 0);

// The limits UsableMemory takes the least of, apart: only the address-space limit is taken by
// the threads a run starts.
struct MemoryLimits {
    std::uint64_t memory = 0;        // what the system, the control group and ulimit -d leave
    std::uint64_t addressSpace = 0;  // what ulimit -v leaves (all the memory when unlimited)
    std::uint64_t perThread = 0;     // the address space a thread takes: its stack and heap
};
MemoryLimits CurrentMemoryLimits();

// The document memory a thread of a run is started for, at the least: a thread whose stack and
// heap leave less than this to the documents is better not started.
inline constexpr std::uint64_t kThreadDocumentRoom = std::uint64_t{16} << 20;

// How many threads a run of documents starts, and the memory its documents share then.
struct RunMemory {
    unsigned threads = 0;  // 0: the calling thread optimizes the documents alone
    std::uint64_t budget = 0;
};

// The most threads, up to wanted, whose stacks and heaps still leave the documents what they
// need: the shares of the largest one (largestShares, where all of the memory holds them) and
// kThreadDocumentRoom for each thread; none when not even one leaves that.
RunMemory ChooseRunMemory(const MemoryLimits& limits, unsigned wanted, std::uint64_t largestShares);

// The memory a document takes while it is optimized, in shares of its text: the text as read
// takes one and the optimizer about two more while it rebuilds it.
inline constexpr std::uint64_t kDocumentShares = 3;

// The largest text that may be read as a document: a third of the usable memory.
std::uint64_t DocumentSizeLimit();

}  // namespace sapwick
