#include "span_pruning.h"

#include <cstring>

#include "text.h"
#include "visible_text.h"

namespace sapwick {

void PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from) {
    const std::string_view work = text;
    std::size_t open = FindPattern(work, "<span", from);    // first "<span" at or after read
    std::size_t close = FindPattern(work, "</span", from);  // first "</span" at or after read
    if (open == std::string_view::npos || close == std::string_view::npos) return;
    // The result is never longer than what it was made from, so it is written over the text
    // already read.
    char* const data = text.data();
    std::size_t write = from;
    std::size_t read = from;
    const auto copy = [&](std::size_t begin, std::size_t end) {
        if (write != begin) std::memmove(data + write, data + begin, end - begin);
        write += end - begin;
    };
    while (open != std::string_view::npos && close != std::string_view::npos) {
        const std::size_t pieceEnd = close + 7 < work.size() ? close + 7 : work.size();
        if (close < open) {
            // A closing tag without its start tag comes first: written as it stands.
            copy(read, pieceEnd);
        } else {
            const std::string_view piece = work.substr(open, pieceEnd - open);
            // Pictures and line breaks are content too, though no visible text.
            const bool keep = ParagraphText(piece) == VisibleText::Some ||
                              FindPattern(piece, "<img") != std::string_view::npos ||
                              FindPattern(piece, "<br>") != std::string_view::npos;
            // A blank inside the span separated the words around it.
            const bool blank = !keep && HasBlankOutsideTags(piece);
            copy(read, open);
            if (keep) {
                copy(open, pieceEnd);
            } else {
                if (blank) data[write++] = ' ';
                ++counters.tagsAfter;
            }
        }
        read = pieceEnd;
        if (open < read) open = FindPattern(work, "<span", read);
        close = FindPattern(work, "</span", read);
    }
    copy(read, work.size());
    text.resize(write);
}

}  // namespace sapwick
