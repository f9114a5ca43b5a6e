// One timed run of the optimizer for the benchmarks, with its peak memory.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sapwick/optimizer.h"

namespace sapwick::bench {

// The formatting levels as a benchmark's argument: 0 Maximum, 1 Approximate, 2 Clean.
inline const std::vector<std::int64_t> kLevelArguments = {
    static_cast<std::int64_t>(FormattingLevel::Maximum),
    static_cast<std::int64_t>(FormattingLevel::Approximate),
    static_cast<std::int64_t>(FormattingLevel::Clean)};

inline FormattingLevel LevelArgument(std::int64_t argument) {
    return static_cast<FormattingLevel>(argument);
}

struct RunMemory {
    double peakRatio = 0;  // peak of the call, the document included, per byte of the document
    std::size_t allocations = 0;
};

// Optimizes a copy of document at level, timing the call alone.
RunMemory OptimizeCopy(benchmark::State& state, FormattingLevel level, const std::string& document);

}  // namespace sapwick::bench
