// Allocation counting for the benchmarks: every operator new of the program is counted, so that
// a benchmark can report the peak memory of one call as a multiple of the document it was given.
// Plain counters: the benchmarks run on one thread, and atomic ones would slow down every
// allocation of the engine.
#pragma once

#include <cstddef>

namespace sapwick::bench {

std::size_t LiveBytes();
std::size_t PeakBytes();
std::size_t Allocations();

// The peak and the allocation count start again from what is live now.
void ResetPeak();

}  // namespace sapwick::bench
