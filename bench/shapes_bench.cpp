// The optimizer on documents of one shape each (spans never closed or closed late, paragraphs
// never closed, long runs without tags, deep tables, ...), at 1 and 8 MB and every level: the
// time per MB must not grow with the size, and the peak memory of the call, the document
// included, is reported as a multiple of the document.
#include <benchmark/benchmark.h>

#include <map>

#include "bench_run.h"
#include "input_shapes.h"
#include "sapwick/optimizer.h"

namespace {

const std::string& Document(std::size_t shape, std::size_t megabytes) {
    static std::map<std::pair<std::size_t, std::size_t>, std::string> documents;
    std::string& document = documents[{shape, megabytes}];
    if (document.empty()) {
        document = sapwick::bench::InputShapeDocument(sapwick::bench::InputShapes()[shape],
                                                      megabytes << 20);
    }
    return document;
}

void BM_Shape(benchmark::State& state, std::size_t shape) {
    const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
    const sapwick::FormattingLevel level = sapwick::bench::LevelArgument(state.range(1));
    const std::string& document = Document(shape, megabytes);
    double peakRatio = 0;
    for (auto _ : state) {
        const sapwick::bench::RunMemory memory =
            sapwick::bench::OptimizeCopy(state, level, document);
        if (memory.peakRatio > peakRatio) peakRatio = memory.peakRatio;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    state.counters["peak_memory_x"] = peakRatio;
    state.counters["ms_per_MB"] = benchmark::Counter(
        static_cast<double>(document.size()) / (1 << 20) / 1000,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const bool kRegistered = [] {
    const auto shapes = sapwick::bench::InputShapes();
    for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
        benchmark::RegisterBenchmark(std::string(shapes[shape].name).c_str(), BM_Shape, shape)
            ->ArgsProduct({{1, 8}, sapwick::bench::kLevelArguments})
            ->ArgNames({"MB", "level"})
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.1)
            ->MinTime(0.3);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
