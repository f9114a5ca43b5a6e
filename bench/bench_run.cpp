#include "bench_run.h"

#include "allocation_counter.h"

namespace sapwick::bench {

RunMemory OptimizeCopy(benchmark::State& state, FormattingLevel level,
                       const std::string& document) {
    state.PauseTiming();
    OptimizeOptions options;
    options.level = level;
    std::string text = document;
    const std::size_t before = LiveBytes();
    ResetPeak();
    state.ResumeTiming();
    OptimizeDocument(text, options);
    benchmark::DoNotOptimize(text.data());
    state.PauseTiming();
    // The document itself (the text handed in) counts as one; the rest is what the run adds.
    RunMemory memory;
    memory.peakRatio = static_cast<double>(PeakBytes() - before + document.size()) /
                       static_cast<double>(document.size() ? document.size() : 1);
    memory.allocations = Allocations();
    std::string().swap(text);
    state.ResumeTiming();
    return memory;
}

}  // namespace sapwick::bench
