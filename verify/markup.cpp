#include "markup.h"

namespace sapwick::verify {

std::vector<TextRun> OutsideComments(std::string_view text) {
    std::vector<TextRun> runs;
    std::size_t from = 0;
    for (std::size_t open = text.find("<!--"); open != std::string_view::npos;
         open = text.find("<!--", from)) {
        const std::size_t close = text.find("-->", open + 2);
        if (close == std::string_view::npos) break;
        runs.push_back({from, open - from});
        from = close + 3;
    }
    runs.push_back({from, text.size() - from});
    return runs;
}

std::string WithoutComments(std::string_view text) {
    std::string out;
    for (const TextRun& run : OutsideComments(text))
        out.append(text.substr(run.offset, run.length));
    return out;
}

}  // namespace sapwick::verify
