// Throughput and peak memory of the optimizer on generated Word-like documents of 1, 8 and
// 64 MB at each level. Peak memory is counted for the call of OptimizeDocument alone, and
// reported as a multiple of the document size.
#include <benchmark/benchmark.h>

#include "bench_run.h"
#include "sapwick/optimizer.h"
#include "word_document_generator.h"

namespace {

const std::string& Document(std::size_t megabytes) {
    static std::string documents[65];
    std::string& document = documents[megabytes];
    if (document.empty()) document = sapwick::bench::GenerateWordDocument(megabytes << 20, 7);
    return document;
}

void BM_OptimizeDocument(benchmark::State& state) {
    const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
    const sapwick::FormattingLevel level = sapwick::bench::LevelArgument(state.range(1));
    const std::string& document = Document(megabytes);
    sapwick::bench::RunMemory worst;
    for (auto _ : state) {
        const sapwick::bench::RunMemory memory =
            sapwick::bench::OptimizeCopy(state, level, document);
        if (memory.peakRatio > worst.peakRatio) worst = memory;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    state.counters["peak_memory_x"] = worst.peakRatio;
    state.counters["allocations_per_KB"] =
        static_cast<double>(worst.allocations) / (static_cast<double>(document.size()) / 1024);
    state.counters["MB"] = static_cast<double>(megabytes);
}

BENCHMARK(BM_OptimizeDocument)
    ->ArgsProduct({{1, 8, 64}, sapwick::bench::kLevelArguments})
    ->ArgNames({"MB", "level"})
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
