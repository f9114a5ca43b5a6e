#include "engine_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sapwick::testing {

std::string OptimizeDocumentText(std::string_view text, FormattingLevel level,
                                 TagCounters* counters) {
    TestWindow window(level);
    TagCounters local;
    std::string document(text);
    OptimizeDocument(window, counters ? *counters : local, BatchContext{}, document, "");
    return document;
}

std::string OptimizeBody(std::string_view body, FormattingLevel level, TagCounters* counters) {
    std::string text(kTestHead);
    text.append("<body>").append(body);
    std::string result = OptimizeDocumentText(text, level, counters);
    const std::size_t start = result.find("<body>\r\n");
    return start == std::string::npos ? result : result.substr(start + 8);
}

RuleContext::RuleContext(FormattingLevel level, BatchContext batchContext, std::string fileName)
    : window(level),
      batch(batchContext),
      context{window,
              counters,
              batch,
              ParagraphDefaults{"font-size:12.0pt", "font-family:\"Times New Roman\"", "", ""},
              std::move(fileName),
              "",
              false,
              scratch} {}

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
