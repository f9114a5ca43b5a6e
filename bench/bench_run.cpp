/*
 * Copies the document with the timer paused, times the optimizer call, then pauses again to work
 * out the memory figures.
 */
#include "bench_run.h"

#include "allocation_counter.h"
#include "optimizer.h"

namespace sapwick::bench {

namespace {

// Reports one menu item as checked, which sets the level of the run.
class BenchWindow final : public EngineWindow {
  public:
    explicit BenchWindow(int levelItem) : levelItem_(levelItem) {}
    bool IsChecked(int item) const override { return item == levelItem_; }
    void SetProgress(int) override {}
    void ShowNotice(EngineNotice) override {}

  private:
    int levelItem_;
};

}  // namespace

RunMemory OptimizeCopy(benchmark::State& state, int levelItem, const std::string& document) {
    state.PauseTiming();
    BenchWindow window(levelItem);
    std::string text = document;
    TagCounters counters;
    const std::size_t before = LiveBytes();
    ResetPeak();
    state.ResumeTiming();
    OptimizeDocument(window, counters, BatchContext{}, text, "");
    benchmark::DoNotOptimize(text.data());
    state.PauseTiming();
    // The document itself (the text handed in) counts as one; the rest is what the run adds.
    RunMemory memory;
    // The copy is already part of before, so the document's size is added back: a peak 2 MB above
    // before for a 1 MB document gives 3.
    memory.peakRatio = static_cast<double>(PeakBytes() - before + document.size()) /
                       static_cast<double>(document.size() ? document.size() : 1);
    memory.allocations = Allocations();
    // The swap frees the buffer here, outside the timed part; clear() would keep it.
    std::string().swap(text);
    state.ResumeTiming();
    return memory;
}

}  // namespace sapwick::bench
