#include "body_text.h"

#include <algorithm>
#include <array>

#include "text.h"

namespace sapwick {

bool IsBlockTagAt(std::string_view text, std::size_t lt) {
    static constexpr std::array<std::string_view, 42> kBlockElements = {
        "html",  "head",   "title",      "meta", "link",     "style", "script",  "body",  "p",
        "div",   "center", "blockquote", "pre",  "address",  "table", "caption", "thead", "tbody",
        "tfoot", "tr",     "td",         "th",   "colgroup", "col",   "ul",      "ol",    "li",
        "dl",    "dt",     "dd",         "h1",   "h2",       "h3",    "h4",      "h5",    "h6",
        "hr",    "br",     "form",       "",     "",         ""};
    std::size_t i = lt + 1;
    if (i < text.size() && text[i] == '/') ++i;
    char name[12];
    std::size_t length = 0;
    for (; i < text.size() && text[i] != ' ' && text[i] != '>' && text[i] != '/'; ++i) {
        if (length == sizeof name) return false;  // longer than any block element's name
        name[length++] = AsciiLowerChar(text[i]);
    }
    if (length == 0) return false;
    const std::string_view found(name, length);
    return std::find(kBlockElements.begin(), kBlockElements.end(), found) != kBlockElements.end();
}

namespace {

// True when the blank at position blank (with ">" before and "<" after it) may go.
bool JoinsTags(std::string_view text, std::size_t gt, std::size_t lt) {
    const std::size_t tagBefore = gt == 0 ? std::string_view::npos : text.rfind('<', gt - 1);
    return (tagBefore != std::string_view::npos && IsBlockTagAt(text, tagBefore)) ||
           IsBlockTagAt(text, lt);
}

}  // namespace

void PlainBodyText::EndCycle() {
    ReplaceAll(body_, "  ", " ");
    std::string joined;
    joined.reserve(body_.size());
    std::size_t from = 0;
    for (std::size_t hit = body_.find("> <"); hit != std::string::npos;
         hit = body_.find("> <", hit + 3)) {
        if (!JoinsTags(body_, hit, hit + 2)) continue;
        joined.append(body_, from, hit + 1 - from);
        from = hit + 2;
    }
    joined.append(body_, from, std::string::npos);
    body_.swap(joined);
}

FastBodyText::FastBodyText(std::string_view startLine) : raw_(startLine) {
    cycleEnds_.push_back(raw_.size());
}

namespace {

// One part of a run of blanks: the blanks that one cycle wrote, and the pass that first sees
// them (the start line is first seen by the pass of cycle 1).
struct RunPiece {
    std::size_t pass;
    std::size_t length;
};

// What the passes from the first piece's to the last (cycleCount) make of one run of blanks.
// Each pass halves the run (rounding up); a run of one blank between ">" and "<" goes when
// the two tags may join and both are in the body by then.
std::size_t FinalRunLength(const std::vector<RunPiece>& pieces, std::size_t neighbourPass,
                           bool joinable, std::size_t cycleCount) {
    std::size_t length = 0;
    std::size_t next = 0;
    std::size_t pass = pieces.front().pass;
    while (pass <= cycleCount) {
        for (; next < pieces.size() && pieces[next].pass == pass; ++next)
            length += pieces[next].length;
        length = (length + 1) / 2;
        if (length == 1 && joinable && neighbourPass <= pass) return 0;
        if (length > 1) {
            ++pass;
        } else if (next < pieces.size()) {
            pass = pieces[next].pass;  // one blank stays one blank until more arrive
        } else {
            // Nothing will change it, except the neighbour arriving in a later cycle.
            return joinable && neighbourPass <= cycleCount ? 0 : length;
        }
    }
    return length;
}

}  // namespace

std::string FastBodyText::Take() {
    const std::size_t cycleCount = cycleEnds_.size() - 1;
    if (cycleCount == 0) return std::move(raw_);
    const auto passOf = [&](std::size_t offset) {
        const std::size_t segment = static_cast<std::size_t>(
            std::upper_bound(cycleEnds_.begin(), cycleEnds_.end(), offset) - cycleEnds_.begin());
        return std::max<std::size_t>(segment, 1);
    };
    std::vector<RunPiece> pieces;
    std::string& text = raw_;  // normalized in place: the output never overtakes the input
    const std::size_t size = text.size();
    std::size_t write = 0;
    std::size_t lastLt = std::string::npos;  // in the output
    std::size_t read = 0;
    while (read < size) {
        const char c = text[read];
        if (c != ' ') {
            if (c == '<') lastLt = write;
            text[write++] = c;
            ++read;
            continue;
        }
        const std::size_t runEnd = std::min(text.find_first_not_of(' ', read), size);
        pieces.clear();
        for (std::size_t at = read; at < runEnd;) {
            const std::size_t segment = static_cast<std::size_t>(
                std::upper_bound(cycleEnds_.begin(), cycleEnds_.end(), at) - cycleEnds_.begin());
            const std::size_t segmentEnd = std::min(cycleEnds_[segment], runEnd);
            pieces.push_back({std::max<std::size_t>(segment, 1), segmentEnd - at});
            at = segmentEnd;
        }
        bool joinable = false;
        std::size_t neighbourPass = cycleCount + 1;
        if (runEnd < size && write > 0 && text[write - 1] == '>' && text[runEnd] == '<') {
            neighbourPass = passOf(runEnd);
            const std::string_view written(text.data(), write);
            joinable = (lastLt != std::string::npos && IsBlockTagAt(written, lastLt)) ||
                       IsBlockTagAt(std::string_view(text).substr(runEnd), 0);
        }
        std::size_t length = FinalRunLength(pieces, neighbourPass, joinable, cycleCount);
        for (; length > 0; --length)
            text[write++] = ' ';
        read = runEnd;
    }
    text.resize(write);
    return std::move(raw_);
}

}  // namespace sapwick
