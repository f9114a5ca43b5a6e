#include "body_loop.h"

#include <cstring>

#include "element_rules.h"
#include "scanner.h"
#include "tag_case.h"
#include "text.h"

namespace sapwick {

namespace {

constexpr std::size_t kChunkThreshold = 10000;
constexpr std::size_t kChunkFirstPiece = 9999;
constexpr std::string_view kEndMarker = "<..>";

// Copies a piece of the body into the chunk with line breaks and no-break spaces as blanks,
// "font-size: " as "font-size:", and the end marker; counts the tags of the chunk.
void FillChunk(const EngineContext& context, std::string_view piece, ScanText& chunk) {
    chunk.Reset({});
    std::string& out = chunk.Buffer();
    out.resize(piece.size() + kEndMarker.size());
    char* const begin = out.data();
    char* write = begin;
    constexpr std::string_view kFontSize = "font-size:";
    const char* lastReplacementEnd = begin;
    const char noBreak = '\xA0';
    // Bytes that need a look; everything else is copied in runs.
    bool special[256] = {};
    special[static_cast<unsigned char>('\r')] = special[static_cast<unsigned char>('\n')] = true;
    special[static_cast<unsigned char>(' ')] = true;
    special[static_cast<unsigned char>(context.utf8 ? '\xC2' : noBreak)] = true;
    const char* read = piece.data();
    const char* const end = read + piece.size();
    while (read < end) {
        const char* run = read;
        while (run < end && !special[static_cast<unsigned char>(*run)])
            ++run;
        std::memcpy(write, read, static_cast<std::size_t>(run - read));
        write += run - read;
        read = run;
        if (read == end) break;
        const char c = *read++;
        bool blank = true;
        if (c == '\r') {
            if (read < end && *read == '\n')
                ++read;
            else
                blank = false;
        } else if (c == '\xC2') {
            if (read < end && *read == noBreak)
                ++read;
            else
                blank = false;
        }
        if (!blank) {
            *write++ = c;
            continue;
        }
        // "font-size: " loses its blank, but never twice over the same "font-size:".
        if (write - begin >= static_cast<std::ptrdiff_t>(kFontSize.size()) && write[-1] == ':' &&
            write - kFontSize.size() >= lastReplacementEnd &&
            std::string_view(write - kFontSize.size(), kFontSize.size()) == kFontSize) {
            lastReplacementEnd = write;
            continue;
        }
        *write++ = ' ';
    }
    std::memcpy(write, kEndMarker.data(), kEndMarker.size());
    write += kEndMarker.size();
    out.resize(static_cast<std::size_t>(write - begin));
    context.counters.tagsBefore += TagBalance(piece) + 1;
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
        LowerTagInto(split.tag, tag);
        name = AsciiLower(split.name);
        chunk.ConsumeTo(chunk.Size() - view.size());
        // A lone "<" near the chunk's end runs on into the end marker: the marker's bytes come
        // off the tag and the cycle ends after it.
        const bool ranIntoMarker =
            view.empty() && split.tag.size() > kEndMarker.size() && EndsWith(split.tag, kEndMarker);
        if (ranIntoMarker) {
            tag.resize(tag.size() - kEndMarker.size());
            std::string shortened(split.tag.substr(0, split.tag.size() - kEndMarker.size()));
            name = AsciiLower(TagName(shortened.append(">")));
        }
        const bool closing = !name.empty() && name[0] == '/';
        if (closing) name.erase(0, 1);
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
