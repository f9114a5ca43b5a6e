// How large a document may be: the size beyond which it is refused before anything is allocated
// for it, so that one huge file fails alone instead of ending the whole run.
#pragma once

#include <cstdint>

namespace sapwick {

// The memory this process can still take, in bytes: the least of what the system has available
// (free memory and the caches it can drop), what its control group's limit leaves, and what its
// address-space and data-size limits (ulimit -v, ulimit -d) leave above what it uses now.
std::uint64_t UsableMemory();

// The largest text that may be read as a document: a third of the usable memory, because the
// text as read takes one share and the optimizer about two more while it rebuilds it.
std::uint64_t DocumentSizeLimit();

}  // namespace sapwick
