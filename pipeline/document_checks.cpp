#include "sapwick/pipeline/document_checks.h"

#include <optional>

namespace sapwick {

namespace {

// The first line of text, cut off it, without its line break (CR LF, or LF where the file was
// given Unix line ends since); nullopt when no line break is left.
std::optional<std::string_view> CutLine(std::string_view& text) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, lf);
    if (line.ends_with('\r')) line.remove_suffix(1);
    text.remove_prefix(lf + 1);
    return line;
}

bool CutLineIs(std::string_view& text, std::string_view expected) {
    const std::optional<std::string_view> line = CutLine(text);
    return line && *line == expected;
}

// The META line the optimizer writes, with the charset it names (--charset utf-8 names another).
bool IsResultMetaLine(std::string_view line) {
    constexpr std::string_view kStart =
        "<META http-equiv=Content-Type content=\"text/html; charset=";
    if (!line.starts_with(kStart) || !line.ends_with("\">")) return false;
    const std::string_view charset = line.substr(kStart.size(), line.size() - kStart.size() - 2);
    return !charset.empty() && charset.find_first_of("\"<> ") == std::string_view::npos;
}

// The title the optimizer copies from the document: nothing, or its title element, which may
// run over several lines; the META line ends it.
bool CutTitleAndMeta(std::string_view& text) {
    std::optional<std::string_view> line = CutLine(text);
    if (!line) return false;
    if (!line->empty()) {
        if (!line->starts_with("<title")) return false;
        while (line->find("</title") == std::string_view::npos) {
            if (!(line = CutLine(text))) return false;
        }
    }
    line = CutLine(text);
    return line && IsResultMetaLine(*line);
}

// The style sheet the optimizer makes of the document's p.MsoNormal rule, and the end of the
// head after it.
bool CutStyleSheet(std::string_view& text) {
    const std::optional<std::string_view> rule = CutLine(text);
    if (!rule || !(rule->starts_with("p {") || rule->starts_with("p,li {")) ||
        !rule->ends_with('}')) {
        return false;
    }
    std::optional<std::string_view> line = CutLine(text);
    if (line && *line == "td {vertical-align:top}") line = CutLine(text);
    return line && *line == "</style>" && CutLineIs(text, "</head>");
}

}  // namespace

bool LooksLikeWordDocument(std::string_view text) {
    return text.find("Microsoft Word") != std::string_view::npos;
}

bool LooksLikeOwnResult(std::string_view text) {
    if (!CutLineIs(text, kResultDoctype) || !CutLineIs(text, "<html>") ||
        !CutLineIs(text, "<head>") || !CutTitleAndMeta(text)) {
        return false;
    }
    // A document without a p.MsoNormal rule gets no style sheet: its body follows at once.
    if (text.starts_with("<body")) return true;
    return CutLineIs(text, "<STYLE TYPE=\"text/css\">") && CutStyleSheet(text) &&
           text.starts_with("<body");
}

}  // namespace sapwick
