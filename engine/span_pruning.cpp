#include "span_pruning.h"

#include <cstring>

#include "text.h"
#include "visible_text.h"

namespace sapwick {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The span start tags of text[from, to).
std::int64_t SpanStarts(std::string_view text, std::size_t from, std::size_t to) {
    std::int64_t starts = 0;
    for (std::size_t at = FindPattern(text, "<span", from); at != npos && at < to;
         at = FindPattern(text, "<span", at + 5)) {
        ++starts;
    }
    return starts;
}

}  // namespace

void PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from,
                     std::int64_t& openSpans) {
    const std::string_view work = text;
    std::size_t open = FindPattern(work, "<span", from);    // first "<span" at or after read
    std::size_t close = FindPattern(work, "</span", from);  // first "</span" at or after read
    if (close == npos) {
        openSpans += SpanStarts(work, open, work.size());
        return;
    }
    // The result is never longer than what it was made from, so it is written over the text
    // already read (which is not read again).
    char* const data = text.data();
    std::size_t write = from;
    std::size_t read = from;
    const auto copy = [&](std::size_t begin, std::size_t end) {
        if (write != begin) std::memmove(data + write, data + begin, end - begin);
        write += end - begin;
    };
    while (close != npos) {
        std::size_t pieceEnd = close + 7 < work.size() ? close + 7 : work.size();
        if (open == npos || close < open) {
            // A closing tag without its start tag comes first: it closes a span written before
            // the paragraph, or nothing, and then it goes whole.
            if (openSpans > 0) {
                --openSpans;
                copy(read, pieceEnd);
            } else {
                copy(read, close);
                const std::size_t gt = work.find('>', close);
                pieceEnd = gt == npos ? work.size() : gt + 1;
            }
        } else {
            const std::string_view piece = work.substr(open, pieceEnd - open);
            // Pictures and line breaks are content too, though no visible text.
            const bool keep = ParagraphText(piece) == VisibleText::Some ||
                              FindPattern(piece, "<img") != npos ||
                              FindPattern(piece, "<br>") != npos;
            // A blank inside the span separated the words around it.
            const bool blank = !keep && HasBlankOutsideTags(piece);
            if (keep) {
                // The closing tag closes one of the piece's start tags; the others stay open.
                openSpans += SpanStarts(work, open, pieceEnd) - 1;
            }
            copy(read, open);
            if (keep) {
                copy(open, pieceEnd);
            } else {
                if (blank) data[write++] = ' ';
                ++counters.tagsAfter;
            }
        }
        read = pieceEnd;
        if (open != npos && open < read) open = FindPattern(work, "<span", read);
        close = FindPattern(work, "</span", read);
    }
    openSpans += SpanStarts(work, read, work.size());
    copy(read, work.size());
    text.resize(write);
}

}  // namespace sapwick
