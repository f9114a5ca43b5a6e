// Throughput and peak memory of the optimizer on generated Word-like documents of 1, 8 and
// 64 MB at each level. Peak memory is counted by the allocation hooks below, for the call of
// OptimizeDocument alone, and reported as a multiple of the document size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "optimizer.h"
#include "word_document_generator.h"

namespace {

// Plain counters: the benchmark runs on one thread, and atomic ones would slow down every
// allocation of the engine.
std::size_t liveBytes = 0;
std::size_t peakBytes = 0;
std::size_t allocations = 0;

void CountAllocation(std::size_t size) {
    liveBytes += size;
    ++allocations;
    if (liveBytes > peakBytes) peakBytes = liveBytes;
}

}  // namespace

// Every allocation carries its size in front of it, so that frees can be counted too.
void* operator new(std::size_t size) {
    void* block = std::malloc(size + 16);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    CountAllocation(size);
    return static_cast<char*>(block) + 16;
}
void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    void* block = static_cast<char*>(pointer) - 16;
    liveBytes -= *static_cast<std::size_t*>(block);
    std::free(block);
}
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace {

class BenchWindow final : public sapwick::EngineWindow {
  public:
    explicit BenchWindow(int levelItem) : levelItem_(levelItem) {}
    bool IsChecked(int item) const override { return item == levelItem_; }
    void SetProgress(int) override {}
    void ShowNotice(sapwick::EngineNotice) override {}

  private:
    int levelItem_;
};

const std::string& Document(std::size_t megabytes) {
    static std::string documents[65];
    std::string& document = documents[megabytes];
    if (document.empty()) document = sapwick::bench::GenerateWordDocument(megabytes << 20, 7);
    return document;
}

void BM_OptimizeDocument(benchmark::State& state) {
    const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
    const int levelItem = static_cast<int>(state.range(1));
    const std::string& document = Document(megabytes);
    BenchWindow window(levelItem);
    double peakRatio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = document;
        sapwick::TagCounters counters;
        const std::size_t before = liveBytes;
        peakBytes = before;
        allocations = 0;
        state.ResumeTiming();
        sapwick::OptimizeDocument(window, counters, sapwick::BatchContext{}, text, "");
        benchmark::DoNotOptimize(text.data());
        state.PauseTiming();
        // The document itself (the text handed in) counts as one; the rest is what the run adds.
        const double ratio = static_cast<double>(peakBytes - before + document.size()) /
                             static_cast<double>(document.size());
        if (ratio > peakRatio) peakRatio = ratio;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    state.counters["peak_memory_x"] = peakRatio;
    state.counters["allocations_per_KB"] =
        static_cast<double>(allocations) / static_cast<double>(document.size() / 1024);
    state.counters["MB"] = static_cast<double>(megabytes);
}

BENCHMARK(BM_OptimizeDocument)
    ->ArgsProduct({{1, 8, 64},
                   {sapwick::menu_item::kMaximum, sapwick::menu_item::kApproximate,
                    sapwick::menu_item::kClean}})
    ->ArgNames({"MB", "level"})
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
