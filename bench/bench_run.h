// One timed run of the optimizer for the benchmarks, with its peak memory.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace sapwick::bench {

struct RunMemory {
    double peakRatio = 0;  // peak of the call, the document included, per byte of the document
    std::size_t allocations = 0;
};

// Optimizes a copy of document at the level of the menu item levelItem, timing the call alone.
RunMemory OptimizeCopy(benchmark::State& state, int levelItem, const std::string& document);

}  // namespace sapwick::bench
