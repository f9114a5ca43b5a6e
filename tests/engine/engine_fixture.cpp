#include "engine_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sapwick::testing {

std::string OptimizeDocumentText(std::string_view text, FormattingLevel level,
                                 OptimizeResult* result) {
    OptimizeOptions options;
    options.level = level;
    std::string document(text);
    const OptimizeResult optimized = OptimizeDocument(document, options);
    if (result) *result = optimized;
    return document;
}

std::string OptimizeBody(std::string_view body, FormattingLevel level, OptimizeResult* counts) {
    std::string text(kTestHead);
    text.append("<body>").append(body);
    std::string result = OptimizeDocumentText(text, level, counts);
    const std::size_t start = result.find("<body>\r\n");
    return start == std::string::npos ? result : result.substr(start + 8);
}

RuleContext::RuleContext(FormattingLevel level, PictureStorage storage)
    : pictures(std::move(storage)), context(level, pictures, progress, counters, scratch) {
    context.defaults =
        ParagraphDefaults{"font-size:12.0pt", "font-family:\"Times New Roman\"", "", ""};
}

std::filesystem::path CorpusFolder() {
    return std::filesystem::path(SAPWICK_SOURCE_DIR) / ".." / "shared" / "corpus";
}

std::vector<std::filesystem::path> CorpusDocuments(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> documents;
    std::ifstream manifest(folder / "MANIFEST.tsv");
    std::string line;
    std::getline(manifest, line);  // the column names
    while (std::getline(manifest, line)) {
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        documents.push_back(folder / line.substr(first + 1, second - first - 1));
    }
    return documents;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WalkToTheEnd(WalkText& walk) {
    std::string text;
    TagStep step;
    while (walk.Next(step)) {
        text.append(step.before.begin(), step.before.end());
        text.append(step.tag.begin(), step.tag.end());
    }
    text.append(step.before.begin(), step.before.end());
    return text;
}

}  // namespace sapwick::testing
