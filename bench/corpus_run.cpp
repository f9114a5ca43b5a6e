// Every document of the Word corpus optimized once at one level, for a profiler to count what the
// optimizer costs (bench/instructions.sh): corpus_run LEVEL, LEVEL 0 Maximum, 1 Approximate,
// 2 Clean. Prints the documents and their bytes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sapwick/files/text_file.h"
#include "sapwick/optimizer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corpus_run LEVEL (0 maximum, 1 approximate, 2 clean)\n");
        return 2;
    }
    std::vector<std::string> documents;
    std::size_t bytes = 0;
    for (const auto& path : sapwick::testing::CorpusDocuments()) {
        documents.push_back(sapwick::ReadTextDocument(path).text);
        bytes += documents.back().size();
    }
    sapwick::OptimizeOptions options;
    options.level = static_cast<sapwick::FormattingLevel>(std::atoi(argv[1]));
    for (std::string& document : documents)
        sapwick::OptimizeDocument(document, options);
    std::printf("%zu documents, %zu bytes\n", documents.size(), bytes);
    return documents.empty() ? 1 : 0;
}
