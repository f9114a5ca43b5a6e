#include "body_loop.h"

#include <bit>
#include <cstring>

#include "element_rules.h"
#include "scanner.h"
#include "tag_case.h"
#include "tag_start_map.h"
#include "text.h"
#include "walk_text.h"
#include "word_bits.h"

namespace sapwick {

namespace {

constexpr std::size_t kChunkThreshold = 10000;
constexpr std::size_t kChunkFirstPiece = 9999;
constexpr std::string_view kEndMarker = "<..>";

// The copy of a body piece into its chunk, which lies in front of it in the same buffer. Most bytes
// stay as they are, and a lone LF or a no-break space becomes a blank where it stands: those go
// over sixteen at a time. Only a CR and, in UTF-8, a C2 byte (most begin a CR LF pair or a
// no-break space, two bytes that become one) and a ":" behind an "e" (which may end "font-size:")
// need a look of their own. The tags are counted on the way.
struct ChunkCopier {
    const char* piece;
    std::size_t size;
    char* write;  // at least 4 bytes in front of piece, so that the end marker fits behind
    bool utf8;
    TagStartMap& starts;  // of the buffer that holds piece, cleared for the chunk
    TagStartMap& marks;   // the tags a paragraph may stop at, cleared for the chunk
    const char* buffer;

    // Marks the tag whose "<" is at at of the piece, written at written of the buffer.
    void MarkTag(std::size_t at, std::size_t written) {
        starts.Set(written);
        if (MayEndParagraphAt(piece + at, size - at)) marks.Set(written);
    }
    std::int32_t tagBalance = 0;

    static constexpr std::string_view kFontSize = "font-size:";

    // The length of the byte sequence at read that becomes a blank: " ", CR LF, LF or the
    // no-break space; 0 for any other byte.
    std::size_t BlankLength(std::size_t read) const {
        const char c = piece[read];
        const bool hasNext = read + 1 < size;
        if (c == ' ' || c == '\n') return 1;
        if (c == '\r') return hasNext && piece[read + 1] == '\n' ? 2 : 0;
        if (!utf8 && c == '\xA0') return 1;
        if (utf8 && c == '\xC2') return hasNext && piece[read + 1] == '\xA0' ? 2 : 0;
        return 0;
    }

    // Counts the "<" at at as the tags are counted, and marks it where it begins a tag: its next
    // byte stands the same in the chunk, or becomes a blank there (as none of the tag's does).
    void CountTag(std::size_t at) {
        if (piece[at] != '<') return;
        if (at + 1 >= size || piece[at + 1] != '/') ++tagBalance;
        if (BeginsTagAt(std::string_view(piece, size), at))
            MarkTag(at, static_cast<std::size_t>(write - buffer));
    }

    void Run() {
        char* const begin = write;
        const char* lastReplacementEnd = begin;
        // The no-break space of a one-byte code page becomes a blank where it stands (in UTF-8
        // the LF is named twice instead).
        const char noBreakSpace = utf8 ? '\n' : '\xA0';
        // The output never catches up with the input; sixteen bytes are stored at a time only
        // where they cannot reach it.
        const bool wholeBlocks = piece - write >= 16;
        std::size_t read = 0;
        while (read < size) {
            // Sixteen bytes at a time while no byte needs a look.
            while (read + 17 <= size) {
                const char* const block = piece + read;
                std::uint32_t special = BlockPairEquals(block, 'e', ':') | BlockEquals(block, '\r');
                if (utf8) special |= BlockEquals(block, '\xC2');
                const std::size_t plain =
                    special == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(special));
                // An "e" goes with the plain bytes; the ":" after it is looked at.
                const std::size_t taken = plain < 16 && block[plain] == 'e' ? plain + 1 : plain;
                std::uint32_t opens = BlockEquals(block, '<');
                if (taken < 16) opens &= (1u << taken) - 1;
                // Each "<" is counted, and marked where it begins a tag; the byte after it is in
                // the block's seventeen.
                for (; opens != 0; opens &= opens - 1) {
                    const std::size_t i = static_cast<std::size_t>(std::countr_zero(opens));
                    const char next = block[i + 1];
                    if (next != '/') ++tagBalance;
                    if (BeginsTagName(next))
                        MarkTag(read + i, static_cast<std::size_t>(write - buffer) + i);
                }
                if (wholeBlocks) {
                    // Bytes past those taken are written again below.
                    CopyBlockBlanking(block, write, '\n', noBreakSpace);
                } else {
                    for (std::size_t i = 0; i < taken; ++i) {
                        const char c = block[i];
                        write[i] = c == '\n' || c == noBreakSpace ? ' ' : c;
                    }
                }
                write += taken;
                read += taken;
                if (special != 0) break;
            }
            if (read >= size) break;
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
                read < size) {
                const std::size_t after = BlankLength(read);
                if (after > 0) {
                    read += after;
                    lastReplacementEnd = write;
                }
            }
        }
    }
};

// Writes the piece [pieceStart, pieceEnd) of text as a chunk in front of it, with line breaks
// and no-break spaces as blanks, "font-size: " as "font-size:", and the end marker; counts the
// tags of the chunk and starts the walk over it. The bytes in front of the piece have been
// consumed but for the body's kept ones; the chunk begins some bytes behind those, so that a
// paragraph can be put together in front of its first tag.
void FillChunk(const EngineContext& context, std::string& text, std::size_t pieceStart,
               std::size_t pieceEnd, std::size_t kept, BodyWalk& walk) {
    // As far up as sixteen bytes can still be stored at a time, so that the bytes in front (the
    // body kept there, and room for a paragraph's closing tag) get the most room.
    const std::size_t chunkStart =
        pieceStart >= kept + 24 ? pieceStart - 16 : pieceStart - kEndMarker.size();
    // The copy maps the chunk's tags as it writes it; the chunk is at most the piece and the
    // marker.
    TagStartMap& starts = walk.chunkStarts;
    TagStartMap& marks = walk.chunkMarks;
    starts.Clear(chunkStart, chunkStart + pieceEnd - pieceStart + kEndMarker.size());
    marks.Clear(chunkStart, chunkStart + pieceEnd - pieceStart + kEndMarker.size());
    ChunkCopier copier{text.data() + pieceStart,
                       pieceEnd - pieceStart,
                       text.data() + chunkStart,
                       context.utf8,
                       starts,
                       marks,
                       text.data()};
    copier.Run();
    std::memcpy(copier.write, kEndMarker.data(), kEndMarker.size());
    const std::size_t chunkEnd =
        static_cast<std::size_t>(copier.write + kEndMarker.size() - text.data());
    const std::size_t markerAt = chunkEnd - kEndMarker.size();
    starts.Shorten(chunkEnd);
    starts.Set(markerAt);
    marks.Shorten(chunkEnd);
    context.counters.tagsBefore += copier.tagBalance + 1;
    walk.chunk.Reset(text.data(), chunkStart, chunkEnd, markerAt, {&starts, 0});
    walk.searches.Reset();
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

enum class CycleEnd { Marker, Html };

// The tag loop of one chunk.
CycleEnd WalkChunk(const EngineContext& context, BodyText& body, BodyWalk& walk) {
    WalkText& chunk = walk.chunk;
    TagStep step;
    while (true) {
        const bool found = chunk.Next(step);
        const std::string_view before(step.before.data(),
                                      CollapseBlankPairs(step.before.data(), step.before.size()));
        if (!found) {
            // The marker is gone (a rule cut into it): what is left is written as text.
            body.Append(before);
            return CycleEnd::Marker;
        }
        std::span<char> tag = step.tag;
        // A tag left open near the chunk's end runs on into the end marker: the marker's bytes
        // come off the tag and the cycle ends after it.
        const bool ranIntoMarker = chunk.Position() == chunk.End() &&
                                   tag.size() > kEndMarker.size() &&
                                   EndsWith({tag.data(), tag.size()}, kEndMarker);
        if (ranIntoMarker) tag = tag.first(tag.size() - kEndMarker.size());
        tag = UnwrapClosingTag(tag);
        const ElementName name = ReadElementName({tag.data(), tag.size()});
        // Most tags that Word writes are dropped or rebuilt from their name alone.
        switch (ReadingOf(name, {tag.data(), tag.size()})) {
            case TagReading::None:
                tag = {};
                break;
            case TagReading::Lowered:
                LowerTagInPlace(tag);
                break;
            case TagReading::AsItStands:
                break;
        }
        if (name.marker) {
            // The end marker: neither it nor the text run before it is written.
            context.counters.tagsAfter += TagBalance({tag.data(), tag.size()});
            return CycleEnd::Marker;
        }
        WriteTextRun(before, [&](std::string_view bytes) { body.Append(bytes); });
        walk.tagAt = step.tagStart;
        context.counters.tagsAfter += ApplyElementRule(context, name, tag, walk, body);
        body.Settle(chunk.Position(), false);
        if (name.html) return CycleEnd::Html;
        if (ranIntoMarker) return CycleEnd::Marker;
    }
}

}  // namespace

void SetProgressFor(const EngineContext& context, std::int64_t consumed,
                    std::int64_t progressStep) {
    // Texts under 25 bytes have a step of 0: their progress stays at 0.
    const std::int64_t position = progressStep > 0 ? consumed / progressStep : 0;
    if (context.progress) context.progress(static_cast<int>(position > 1000 ? 1000 : position));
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

void RewriteBody(const EngineContext& context, BodyText& body, std::string& text,
                 std::size_t restStart, std::int64_t total, std::int64_t progressStep) {
    BodyWalk walk;
    std::size_t pieceStart = restStart;
    while (true) {
        const std::string_view rest = std::string_view(text).substr(pieceStart);
        SetProgressFor(context, total - static_cast<std::int64_t>(rest.size()), progressStep);
        std::size_t pieceLength = rest.size();
        if (rest.size() > kChunkThreshold) {
            const std::size_t close = FindPattern(rest, "</p>", kChunkFirstPiece);
            pieceLength = close == std::string_view::npos ? rest.size() : close + 4;
        }
        const std::size_t pieceEnd = pieceStart + pieceLength;
        SetProgressFor(context, total - static_cast<std::int64_t>(text.size() - pieceEnd),
                       progressStep);
        body.MakeRoom(pieceStart);
        FillChunk(context, text, pieceStart, pieceEnd, body.KeptBytes(), walk);
        const CycleEnd end = WalkChunk(context, body, walk);
        body.EndCycle();
        body.Settle(pieceEnd, true);
        pieceStart = pieceEnd;
        if (end == CycleEnd::Html || pieceStart >= text.size()) return;
    }
}

}  // namespace sapwick
