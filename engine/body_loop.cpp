#include "body_loop.h"

#include <bit>
#include <cstring>

#include "element_rules.h"
#include "scanner.h"
#include "tag_case.h"
#include "text.h"
#include "word_bits.h"

namespace sapwick {

namespace {

constexpr std::size_t kChunkThreshold = 10000;
constexpr std::size_t kChunkFirstPiece = 9999;
constexpr std::string_view kEndMarker = "<..>";

// The copy of a body piece into a chunk. Most bytes stay as they are and go over sixteen at a
// time; only CR, LF, the no-break space and ":" (which may end "font-size:") need a look. The
// tags are counted on the way.
struct ChunkCopier {
    std::string_view piece;
    char* write;
    bool utf8;
    std::int32_t tagBalance = 0;

    static constexpr std::string_view kFontSize = "font-size:";

    // The length of the byte sequence at read that becomes a blank: " ", CR LF, LF or the
    // no-break space; 0 for any other byte.
    std::size_t BlankLength(std::size_t read) const {
        const char c = piece[read];
        const bool hasNext = read + 1 < piece.size();
        if (c == ' ' || c == '\n') return 1;
        if (c == '\r') return hasNext && piece[read + 1] == '\n' ? 2 : 0;
        if (!utf8 && c == '\xA0') return 1;
        if (utf8 && c == '\xC2') return hasNext && piece[read + 1] == '\xA0' ? 2 : 0;
        return 0;
    }

    void CountTag(std::size_t at) {
        if (piece[at] == '<' && (at + 1 >= piece.size() || piece[at + 1] != '/')) ++tagBalance;
    }

    void Run() {
        const char* const data = piece.data();
        char* const begin = write;
        const char* lastReplacementEnd = begin;
        const char noBreakLead = utf8 ? '\xC2' : '\xA0';
        std::size_t read = 0;
        while (read < piece.size()) {
            // Sixteen plain bytes at a time while no byte needs a look.
            while (read + 17 <= piece.size()) {
                const char* const block = data + read;
                const std::uint32_t special = BlockEquals(block, '\r') | BlockEquals(block, '\n') |
                                              BlockEquals(block, ':') |
                                              BlockEquals(block, noBreakLead);
                const std::size_t plain =
                    special == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(special));
                std::uint32_t opens = BlockEquals(block, '<');
                if (plain < 16) opens &= (1u << plain) - 1;
                if (opens != 0)
                    tagBalance +=
                        std::popcount(opens) - std::popcount(opens & BlockEquals(block + 1, '/'));
                std::memcpy(write, block, 16);  // bytes past plain are written again below
                write += plain;
                read += plain;
                if (plain < 16) break;
            }
            if (read >= piece.size()) break;
            const std::size_t blank = BlankLength(read);
            if (blank > 0 && piece[read] != ' ') {
                *write++ = ' ';
                read += blank;
                continue;
            }
            const char c = piece[read];
            CountTag(read);
            *write++ = c;
            ++read;
            // "font-size: " loses its blank, but never twice over the same "font-size:".
            if (c == ':' && write - begin >= static_cast<std::ptrdiff_t>(kFontSize.size()) &&
                write - kFontSize.size() >= lastReplacementEnd &&
                std::string_view(write - kFontSize.size(), kFontSize.size()) == kFontSize &&
                read < piece.size()) {
                const std::size_t after = BlankLength(read);
                if (after > 0) {
                    read += after;
                    lastReplacementEnd = write;
                }
            }
        }
    }
};

// Copies a piece of the body into the chunk with line breaks and no-break spaces as blanks,
// "font-size: " as "font-size:", and the end marker; counts the tags of the chunk.
void FillChunk(const EngineContext& context, std::string_view piece, ScanText& chunk) {
    chunk.Reset({});
    std::string& out = chunk.Buffer();
    out.resize(piece.size() + kEndMarker.size());
    ChunkCopier copier{piece, out.data(), context.utf8};
    copier.Run();
    std::memcpy(copier.write, kEndMarker.data(), kEndMarker.size());
    out.resize(static_cast<std::size_t>(copier.write + kEndMarker.size() - out.data()));
    context.counters.tagsBefore += copier.tagBalance + 1;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

enum class CycleEnd { Marker, Html };

// The tag loop of one chunk.
CycleEnd WalkChunk(const EngineContext& context, BodyText& body, BodyWalk& walk) {
    ScanText& chunk = walk.chunk;
    std::string tag;
    std::string before;
    std::string name;
    while (true) {
        std::string_view view = chunk.Rest();
        TagSplit split;
        if (!SplitCompleteTag(view, split)) {
            // The marker is gone (a rule cut into it): what is left is written as text.
            before.assign(chunk.Rest());
            CollapseBlankPairs(before);
            body.Append(before);
            return CycleEnd::Marker;
        }
        before.assign(split.before);
        chunk.ConsumeTo(chunk.Size() - view.size());
        // A lone "<" near the chunk's end runs on into the end marker: the marker's bytes come
        // off the tag and the cycle ends after it.
        const bool ranIntoMarker =
            view.empty() && split.tag.size() > kEndMarker.size() && EndsWith(split.tag, kEndMarker);
        if (ranIntoMarker) {
            std::string shortened(split.tag.substr(0, split.tag.size() - kEndMarker.size()));
            name.assign(TagName(shortened.append(">")));
        } else {
            name.assign(split.name);
        }
        AsciiLowerInPlace(name.data(), name.size());
        const bool closing = !name.empty() && name[0] == '/';
        if (closing) name.erase(0, 1);
        // Most tags that Word writes are dropped or rebuilt from their name alone.
        if (ElementRuleReadsTag(name, closing)) {
            LowerTagInto(split.tag, tag);
            if (ranIntoMarker) tag.resize(tag.size() - kEndMarker.size());
        } else {
            tag.clear();
        }
        CollapseBlankPairs(before);
        ApplyElementRule(context, name, closing, tag, walk);
        const bool isMarker = TextEquals(name, "..");
        if (!isMarker) {
            body.Append(before);
            body.Append(tag);
        }
        context.counters.tagsAfter += TagBalance(tag);
        if (TextEquals(name, "html")) return CycleEnd::Html;
        if (isMarker || ranIntoMarker) return CycleEnd::Marker;
    }
}

}  // namespace

void SetProgressFor(const EngineContext& context, std::int64_t consumed,
                    std::int64_t progressStep) {
    // Texts under 25 bytes have a step of 0: their progress stays at 0.
    const std::int64_t position = progressStep > 0 ? consumed / progressStep : 0;
    context.window.SetProgress(static_cast<int>(position > 1000 ? 1000 : position));
}

void StripComments(TagCounters& counters, std::string& text, std::size_t from) {
    std::size_t open = FindPattern(text, "<!--", from);
    if (open == std::string::npos) return;
    std::size_t write = open;
    std::size_t read = open;
    while (open != std::string::npos) {
        const std::size_t close = FindPattern(text, "-->", open + 2);
        if (close == std::string::npos) break;  // unterminated: stays as it is
        if (write != read) std::memmove(text.data() + write, text.data() + read, open - read);
        write += open - read;
        const std::string_view removed = std::string_view(text).substr(open, close + 3 - open);
        counters.tagsBefore += TagBalance(removed);
        read = close + 3;
        open = FindPattern(text, "<!--", read);
    }
    std::memmove(text.data() + write, text.data() + read, text.size() - read);
    text.resize(write + text.size() - read);
}

void RewriteBody(const EngineContext& context, BodyText& body, std::string_view rest,
                 std::int64_t total, std::int64_t progressStep) {
    BodyWalk walk;
    while (true) {
        SetProgressFor(context, total - static_cast<std::int64_t>(rest.size()), progressStep);
        std::size_t pieceLength = rest.size();
        if (rest.size() > kChunkThreshold) {
            const std::size_t close = FindPattern(rest, "</p>", kChunkFirstPiece);
            pieceLength = close == std::string_view::npos ? rest.size() : close + 4;
        }
        const std::string_view piece = rest.substr(0, pieceLength);
        rest.remove_prefix(pieceLength);
        SetProgressFor(context, total - static_cast<std::int64_t>(rest.size()), progressStep);
        FillChunk(context, piece, walk.chunk);
        const CycleEnd end = WalkChunk(context, body, walk);
        body.EndCycle();
        if (end == CycleEnd::Html || rest.empty()) return;
    }
}

}  // namespace sapwick
