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

std::int32_t TagBalance(std::string_view text) {
    return CountOf(text, "<") - CountOf(text, "</");
}

// Copies a piece of the body into the chunk with line breaks and no-break spaces as blanks,
// "font-size: " as "font-size:", and the end marker; counts the tags of the chunk.
void FillChunk(const EngineContext& context, std::string_view piece, ScanText& chunk) {
    chunk.Reset({});
    std::string& out = chunk.Buffer();
    out.reserve(piece.size() + kEndMarker.size());
    constexpr std::string_view kFontSize = "font-size:";
    std::size_t lastReplacementEnd = 0;
    const auto appendBlank = [&] {
        // "font-size: " loses its blank, but never twice over the same "font-size:".
        if (out.size() >= kFontSize.size() && out.size() - kFontSize.size() >= lastReplacementEnd &&
            std::string_view(out).substr(out.size() - kFontSize.size()) == kFontSize) {
            lastReplacementEnd = out.size();
            return;
        }
        out.push_back(' ');
    };
    const char noBreak = '\xA0';
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '\r' && i + 1 < piece.size() && piece[i + 1] == '\n') {
            ++i;
            appendBlank();
        } else if (c == '\n' || c == ' ') {
            appendBlank();
        } else if (!context.utf8 && c == noBreak) {
            appendBlank();
        } else if (context.utf8 && c == '\xC2' && i + 1 < piece.size() && piece[i + 1] == noBreak) {
            ++i;
            appendBlank();
        } else {
            out.push_back(c);
        }
    }
    out.append(kEndMarker);
    context.counters.tagsBefore += TagBalance(piece) + 1;
}

void CollapseDoubleBlanks(std::string& text) {
    if (text.find("  ") != std::string::npos) ReplaceAll(text, "  ", " ");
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
        const TagSplit split = SplitNextTag(view);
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
        CollapseDoubleBlanks(before);
        ApplyElementRule(context, name, closing, tag, walk);
        const bool isMarker = TextEquals(name, "..");
        if (!isMarker) {
            body.Append(before);
            body.Append(tag);
        }
        context.counters.tagsAfter += TagBalance(tag);
        if (TextEquals(name, "html")) return CycleEnd::Html;
        if (isMarker || ranIntoMarker) return CycleEnd::Marker;
        if (!chunk.HasCompleteTag()) {
            // The marker is gone (a rule cut into it): what is left is written as text.
            before.assign(chunk.Rest());
            CollapseDoubleBlanks(before);
            body.Append(before);
            return CycleEnd::Marker;
        }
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
    std::size_t open = text.find("<!--", from);
    if (open == std::string::npos) return;
    std::size_t write = open;
    std::size_t read = open;
    while (open != std::string::npos) {
        const std::size_t close = text.find("-->", open + 2);
        if (close == std::string::npos) break;  // unterminated: stays as it is
        if (write != read) std::memmove(text.data() + write, text.data() + read, open - read);
        write += open - read;
        const std::string_view removed = std::string_view(text).substr(open, close + 3 - open);
        counters.tagsBefore += TagBalance(removed);
        read = close + 3;
        open = text.find("<!--", read);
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
            const std::size_t close = rest.find("</p>", kChunkFirstPiece);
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
