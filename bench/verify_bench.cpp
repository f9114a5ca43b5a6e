// What the check of a result costs beside the optimizing itself: OptimizeDocument and
// CompareDocuments on the same generated Word-like documents of 1 and 8 MB, at Approximate, and
// on a 1 MB one whose letters are all numeric character references, as pages saved from some
// editors are (the check decodes each of them, the optimizer copies them). The check's share is
// its time over the optimizer's.
#include <benchmark/benchmark.h>

#include "sapwick/optimizer.h"
#include "sapwick/verify/document_check.h"
#include "word_document_generator.h"

namespace {

// A generated document and what the optimizer made of it.
struct Pair {
    std::string input;
    std::string result;
};

// Every letter of the body's text outside tags written as the reference of a Cyrillic letter.
std::string WithReferences(const std::string& document) {
    std::string out;
    out.reserve(document.size() * 6);
    const std::size_t body = document.find("<body");
    out.append(document, 0, body);
    bool inTag = false;
    for (std::size_t i = body; i < document.size(); ++i) {
        const char c = document[i];
        inTag = c == '<' ? true : c == '>' ? false : inTag;
        if (!inTag && c >= 'a' && c <= 'z') {
            out.append("&#").append(std::to_string(1072 + (c - 'a'))).append(";");
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Document(0) is the one with references.
const Pair& Document(std::size_t megabytes) {
    static Pair pairs[9];
    Pair& pair = pairs[megabytes];
    if (pair.input.empty()) {
        pair.input =
            megabytes == 0
                ? WithReferences(sapwick::bench::GenerateWordDocument(std::size_t{1} << 19, 7))
                : sapwick::bench::GenerateWordDocument(megabytes << 20, 7);
        pair.result = pair.input;
        sapwick::OptimizeDocument(pair.result, sapwick::OptimizeOptions{});
    }
    return pair;
}

void BM_Optimize(benchmark::State& state) {
    const Pair& pair = Document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string text = pair.input;
        sapwick::OptimizeDocument(text, sapwick::OptimizeOptions{});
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

// MB:0 stands for the 1 MB document of references.
BENCHMARK(BM_Optimize)->Arg(1)->Arg(8)->Arg(0)->ArgName("MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Arg(1)->Arg(8)->Arg(0)->ArgName("MB")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
