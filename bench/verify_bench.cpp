// What the check of a result costs beside the optimizing itself: OptimizeDocument and
// CompareDocuments on the same generated Word-like documents of 1 and 8 MB, at Approximate.
// The check's share is its time over the optimizer's.
#include <benchmark/benchmark.h>

#include "document_check.h"
#include "optimizer.h"
#include "word_document_generator.h"

namespace {

// Shows Approximate as the checked item, both for preparing the results and for the timed runs.
class BenchWindow final : public sapwick::EngineWindow {
  public:
    bool IsChecked(int item) const override { return item == sapwick::menu_item::kApproximate; }
    void SetProgress(int) override {}
    void ShowNotice(sapwick::EngineNotice) override {}
};

// A generated document and what the optimizer made of it.
struct Pair {
    std::string input;
    std::string result;
};

// Builds a pair on first use and keeps it, so the benchmarks fetch it before their timed loops.
// The size in megabytes is the index, so 8 is the largest allowed; a larger size needs a longer
// array.
const Pair& Document(std::size_t megabytes) {
    static Pair pairs[9];
    Pair& pair = pairs[megabytes];
    if (pair.input.empty()) {
        // The fixed seed gives both benchmarks the same document.
        pair.input = sapwick::bench::GenerateWordDocument(megabytes << 20, 7);
        pair.result = pair.input;
        BenchWindow window;
        sapwick::TagCounters counters;
        sapwick::OptimizeDocument(window, counters, sapwick::BatchContext{}, pair.result, "");
    }
    return pair;
}

void BM_Optimize(benchmark::State& state) {
    const Pair& pair = Document(static_cast<std::size_t>(state.range(0)));
    BenchWindow window;
    for (auto _ : state) {
        // The optimizer changes its text in place, so each iteration starts from a fresh copy,
        // whose cost is part of the measured time.
        std::string text = pair.input;
        sapwick::TagCounters counters;
        sapwick::OptimizeDocument(window, counters, sapwick::BatchContext{}, text, "");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pair.input.size()));
}

void BM_Check(benchmark::State& state) {
    const Pair& pair = Document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const sapwick::verify::DocumentCheck check =
            sapwick::verify::CompareDocuments(pair.input, pair.result);
        benchmark::DoNotOptimize(check.words.changed);
    }
    // Counts the input alone, as BM_Optimize does, so that the two rates can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pair.input.size()));
}

BENCHMARK(BM_Optimize)->Arg(1)->Arg(8)->ArgName("MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Arg(1)->Arg(8)->ArgName("MB")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
