#include "span_pruning.h"

#include <cstring>

#include "text.h"
#include "visible_text.h"
#include "word_bits.h"

namespace sapwick {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Whether the bytes at at (of which available may be read) begin with word.
bool WordAt(const char* at, std::size_t available, std::string_view word) {
    return available >= word.size() && std::memcmp(at, word.data(), word.size()) == 0;
}

// The span start tags of text from the one at open on; open is npos for none.
std::int64_t SpanStartsFrom(std::string_view text, std::size_t open) {
    std::int64_t starts = 0;
    for (; open != npos; open = FindPattern(text, "<span", open + 5))
        ++starts;
    return starts;
}

}  // namespace

SpanTagSurvey SurveySpanTags(std::string_view text, std::size_t from) {
    SpanTagSurvey survey;
    const char* const data = text.data();
    const std::size_t size = text.size();
    const auto look = [&](std::size_t lt) {
        const char* const after = data + lt + 1;
        const std::size_t available = size - lt - 1;
        if (available == 0 || *after != '/') {
            ++survey.balance;
            if (WordAt(after, available, "span")) {
                if (survey.starts++ == 0) survey.firstStart = lt;
            }
        } else if (survey.firstClosing == npos && WordAt(after, available, "/span")) {
            survey.firstClosing = lt;
        }
    };
    std::size_t at = from;
    for (; at + 16 <= size; at += 16) {
        for (std::uint32_t opens = BlockEquals(data + at, '<'); opens != 0; opens &= opens - 1)
            look(at + static_cast<std::size_t>(std::countr_zero(opens)));
    }
    for (; at < size; ++at) {
        if (data[at] == '<') look(at);
    }
    return survey;
}

PrunedSpans PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from,
                            std::int64_t& openSpans) {
    const SpanTagSurvey survey = SurveySpanTags(text, from);
    // Without a closing span tag nothing goes; the start tags stay open.
    if (survey.firstClosing == npos) {
        openSpans += survey.starts;
        return {survey.balance, false};
    }
    const std::string_view work = text;
    std::size_t open = survey.firstStart;     // first "<span" at or after read
    std::size_t close = survey.firstClosing;  // first "</span" at or after read
    // The result is never longer than what it was made from, so it is written over the text
    // already read (which is not read again).
    char* const data = text.data();
    std::size_t write = from;
    std::size_t read = from;
    const auto copy = [&](std::size_t begin, std::size_t end) {
        if (write != begin) std::memmove(data + write, data + begin, end - begin);
        write += end - begin;
    };
    bool closedOutside = false;
    while (close != npos) {
        std::size_t pieceEnd = close + 7 < work.size() ? close + 7 : work.size();
        if (open == npos || close < open) {
            // A closing tag without its start tag comes first: it closes a span written before
            // the paragraph, or nothing, and then it goes whole.
            closedOutside = true;
            if (openSpans > 0) {
                --openSpans;
                copy(read, pieceEnd);
            } else {
                copy(read, close);
                const std::size_t gt = FindByte(work, '>', close);
                if (gt != npos && gt < open) pieceEnd = gt + 1;
            }
        } else {
            // The start tags inside the piece stay open but for the one its closing tag closes;
            // the search for them goes on to the first start tag after the piece.
            std::int64_t starts = 1;
            std::size_t next = FindPattern(work, "<span", open + 5);
            for (; next != npos && next < close; next = FindPattern(work, "<span", next + 5))
                ++starts;
            const std::string_view piece = work.substr(open, pieceEnd - open);
            // Pictures and line breaks are content too, though no visible text.
            const bool keep = ParagraphText(piece) == VisibleText::Some ||
                              FindPattern(piece, "<img") != npos ||
                              FindPattern(piece, "<br>") != npos;
            // A blank inside the span separated the words around it.
            const bool blank = !keep && HasBlankOutsideTags(piece);
            copy(read, open);
            if (keep) {
                copy(open, pieceEnd);
                openSpans += starts - 1;
            } else {
                if (blank) data[write++] = ' ';
                ++counters.tagsAfter;
            }
            open = next;
        }
        read = pieceEnd;
        if (open != npos && open < read) open = FindPattern(work, "<span", read);
        close = FindPattern(work, "</span", read);
    }
    // The start tags after the last piece stay open.
    openSpans += SpanStartsFrom(work, open);
    const bool changed = write != read;
    copy(read, work.size());
    text.resize(write);
    return {changed ? TagBalance(std::string_view(text).substr(from)) : survey.balance,
            closedOutside};
}

}  // namespace sapwick
