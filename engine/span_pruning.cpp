#include "span_pruning.h"

#include "text.h"
#include "visible_text.h"

namespace sapwick {

void PruneEmptySpans(TagCounters& counters, std::string& element) {
    std::string buffer;
    PruneEmptySpans(counters, element, buffer);
}

void PruneEmptySpans(TagCounters& counters, std::string& element, std::string& buffer) {
    const std::string_view work = element;
    std::size_t start = FindPattern(work, "<span");
    if (start == std::string_view::npos || FindPattern(work, "</span") == std::string_view::npos)
        return;
    std::string& out = buffer;
    out.clear();
    std::size_t from = 0;      // the part of work not yet written
    std::size_t open = start;  // first "<span" at or after from
    std::size_t close = FindPattern(work, "</span");
    while (open != std::string_view::npos && close != std::string_view::npos) {
        const std::size_t pieceEnd = close + 7 < work.size() ? close + 7 : work.size();
        if (close < open) {
            // A closing tag without its start tag comes first: written as it stands.
            out.append(work.substr(from, pieceEnd - from));
        } else {
            const std::string_view piece = work.substr(open, pieceEnd - open);
            out.append(work.substr(from, open - from));
            if (ParagraphText(piece) == 1 || FindPattern(piece, "<img") != std::string_view::npos) {
                out.append(piece);
            } else {
                // A blank inside the span separated the words around it.
                if (HasBlankOutsideTags(piece)) out.push_back(' ');
                ++counters.tagsAfter;
            }
        }
        from = pieceEnd;
        if (open < from) open = FindPattern(work, "<span", from);
        close = FindPattern(work, "</span", from);
    }
    out.append(work.substr(from));
    element.swap(out);
}

}  // namespace sapwick
