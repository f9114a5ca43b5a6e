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

// The memory a document takes while it is optimized, in shares of its text: the text as read
// takes one and the optimizer about two more while it rebuilds it.
inline constexpr std::uint64_t kDocumentShares = 3;

// The largest text that may be read as a document: a third of the usable memory.
std::uint64_t DocumentSizeLimit();

}  // namespace sapwick
