// The optimizer on every document of the Word corpus (../shared/corpus, listed in its
// MANIFEST.tsv), read through the line model once and then optimized in memory on one core:
// MB/s over the whole corpus at each level, and the worst peak memory of a document.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench_run.h"
#include "engine_fixture.h"
#include "sapwick/files/text_file.h"
#include "sapwick/optimizer.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& CorpusDocuments() {
    static const std::vector<std::string> documents = [] {
        std::vector<std::string> texts;
        for (const fs::path& path : sapwick::testing::CorpusDocuments()) {
            std::string text = sapwick::ReadTextDocument(path).text;
            if (!text.empty()) texts.push_back(std::move(text));
        }
        return texts;
    }();
    return documents;
}

void BM_Corpus(benchmark::State& state) {
    const sapwick::FormattingLevel level = sapwick::bench::LevelArgument(state.range(0));
    const std::vector<std::string>& documents = CorpusDocuments();
    if (documents.empty()) {
        state.SkipWithError("the Word corpus is not at ../shared/corpus");
        return;
    }
    std::size_t bytes = 0;
    for (const std::string& document : documents)
        bytes += document.size();
    double peakRatio = 0;
    for (auto _ : state) {
        for (const std::string& document : documents) {
            const sapwick::bench::RunMemory memory =
                sapwick::bench::OptimizeCopy(state, level, document);
            if (memory.peakRatio > peakRatio) peakRatio = memory.peakRatio;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["documents"] = static_cast<double>(documents.size());
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["worst_peak_memory_x"] = peakRatio;
}

BENCHMARK(BM_Corpus)
    ->ArgsProduct({sapwick::bench::kLevelArguments})
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
