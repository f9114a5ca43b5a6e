#include "element_rules.h"

#include <bit>
#include <cstring>

#include "image.h"
#include "inline_style.h"
#include "namespace_tags.h"
#include "scanner.h"
#include "span_pruning.h"
#include "text.h"
#include "word_bits.h"

namespace sapwick {

namespace {

constexpr std::string_view kEndMarker = "<..>";
constexpr std::string_view kParagraphEnd = "</p>";  // written into the text, unterminated

// Appends a blank and the attribute's token when the token is longer than 6 bytes, so that a
// bare attribute name without a value is not kept.
void KeepAttribute(std::string& out, std::string_view tag, std::string_view attribute) {
    const std::string_view token = TagAttributeToken(tag, attribute);
    if (token.size() > 6) out.append(" ").append(token);
}

void TableStart(std::string_view tag, std::string& out) {
    out = "<table";
    KeepAttribute(out, tag, "border");
    KeepAttribute(out, tag, "width");
    KeepAttribute(out, tag, "bgcolor");
    out.append(">\r\n");
}

void CellStart(const EngineContext& context, std::string_view tag, std::string& out) {
    out = "<td";
    KeepAttribute(out, tag, "colspan");
    KeepAttribute(out, tag, "rowspan");
    if (context.IsMaximum()) {
        KeepAttribute(out, tag, "width");
        if (TagAttributeToken(tag, "valign") == "valign=top") out.append(" valign=top");
    }
    if (!context.IsClean()) {
        KeepAttribute(out, tag, "bgcolor");
        if (AttributeToken(tag, "border:none").size() > 6) out.append(" style='border:none'");
    }
    out.append(">");
}

void RowStart(const EngineContext& context, std::string_view tag, std::string& out) {
    out = "<tr";
    KeepAttribute(out, tag, "rowspan");
    if (context.IsMaximum()) KeepAttribute(out, tag, "height");
    out.append(">\r\n");
}

void DivisionStart(std::string_view tag, std::string& out) {
    const std::string_view align = TagAttributeToken(tag, "align");
    out = "<div";
    if (!align.empty()) out.append(" ").append(align);
    out.append(">\r\n");
}

void HeadingStart(std::string_view name, std::string_view tag, std::string& out) {
    out = "<";
    out.append(name);
    const std::string_view align = TagAttributeToken(tag, "align");
    if (!align.empty()) out.append(" ").append(align);
    out.append(">");
}

// The elements that keep none of their attributes.
bool IsBareInline(ElementKind kind) {
    switch (kind) {
        case ElementKind::I:
        case ElementKind::B:
        case ElementKind::U:
        case ElementKind::Ul:
        case ElementKind::Li:
        case ElementKind::Sup:
        case ElementKind::Sub:
        case ElementKind::Br:
            return true;
        default:
            return false;
    }
}

// Where a paragraph ends, and whether the chunk takes the bytes there with it.
struct ParagraphEnd {
    std::size_t at;
    std::size_t length;  // of the tag found there
    bool taken;          // "</p>" goes with the paragraph; "</td>", a block and the marker stay
};

// The paragraph runs through its "</p>", or up to a "</td>" that comes first (the cell ends
// before the paragraph closes). Without a "</p>" in lower case the closing tags are looked for
// in any case; without either the paragraph runs to the end marker. In every case it stops in
// front of a table or another block that begins before that end.
ParagraphEnd FindParagraphEnd(BodyWalk& walk) {
    constexpr std::size_t npos = std::string_view::npos;
    WalkText& chunk = walk.chunk;
    ChunkSearches& searches = walk.searches;
    const TagStartView marks{&walk.chunkMarks, 0};
    const std::string_view buffer = chunk.Buffer();
    const std::size_t from = chunk.Position();
    enum Found { kParagraph, kCell, kParagraphAnyCase, kCellAnyCase, kBlock, kMarker, kNone };
    NextMatch* const matches[] = {&searches.paragraphEnd, &searches.cellEnd,
                                  &searches.paragraphEndAnyCase, &searches.cellEndAnyCase,
                                  &searches.blockStart};
    std::size_t found[std::size(matches)];
    bool known[std::size(matches)] = {};
    const auto place = [&](int i) {
        if (!known[i]) found[i] = matches[i]->Find(chunk, marks);
        known[i] = true;
        return found[i];
    };
    while (true) {
        const bool lowerCase = place(kParagraph) != npos;
        const int paragraph = lowerCase ? kParagraph : kParagraphAnyCase;
        const int cell = lowerCase ? kCell : kCellAnyCase;
        ParagraphEnd end{buffer.size(), 0, false};
        int chosen = kNone;
        if (place(cell) < place(paragraph)) {
            end = {found[cell], ClosingTagEnd(buffer, found[cell], 2) - found[cell], false};
            chosen = cell;
        } else if (place(paragraph) != npos) {
            end = {found[paragraph], ClosingTagEnd(buffer, found[paragraph], 1) - found[paragraph],
                   true};
            chosen = paragraph;
        } else if (buffer.size() >= from + kEndMarker.size() && buffer.ends_with(kEndMarker)) {
            end = {buffer.size() - kEndMarker.size(), kEndMarker.size(), false};
            chosen = kMarker;
        }
        if (place(kBlock) < end.at) {
            end = {found[kBlock], 1, false};
            chosen = kBlock;
        }
        // An end whose bytes go with a closing span tag ("</span</p>") is none.
        if (chosen == kNone || !chunk.Removes(end.at, end.at + end.length)) return end;
        if (chosen == kMarker) return {buffer.size(), 0, false};
        found[chosen] = matches[chosen]->SearchFrom(chunk, marks, found[chosen] + 1);
    }
}

// A paragraph cut out of its chunk, and where its tags begin.
struct CutElement {
    std::span<char> bytes;
    TagStartView starts;  // none where the paragraph was put together elsewhere
};

// Cuts the paragraph that tag (its start tag, lowered, in front of the chunk's position) opens
// out of the chunk: the start tag, the content and "</p>", in one piece. It is put together
// where the chunk held it, since the walk has passed those bytes; most often it stands there as
// it stood, and the chunk's map of tags still tells where its tags begin.
CutElement CutParagraph(BodyWalk& walk, std::span<char> tag) {
    WalkText& chunk = walk.chunk;
    const ParagraphEnd end = FindParagraphEnd(walk);
    const std::size_t from = chunk.Position();
    const std::span<char> content = chunk.TakeUntil(end.at);
    if (end.taken) chunk.SkipTo(end.at + end.length);
    char* const data = chunk.Data();
    // The content follows the start tag, unless the tag lost the end marker that it ran into.
    const std::size_t tagStart = static_cast<std::size_t>(tag.data() - data);
    const std::size_t tagEnd = tagStart + tag.size();
    if (tagEnd != from) std::memmove(data + tagEnd, content.data(), content.size());
    const std::size_t contentEnd = tagEnd + content.size();
    const std::size_t free = end.taken ? end.at + end.length : end.at;
    if (contentEnd + 4 <= free) {
        // Where nothing of the paragraph went with a closing span tag, it stands where the chunk
        // held it ("</p>" over its own closing tag changes no tag start).
        const bool inPlace = tagStart == walk.tagAt && tagEnd == from && contentEnd == end.at;
        std::memcpy(data + contentEnd, kParagraphEnd.data(), kParagraphEnd.size());
        return {{data + tagStart, contentEnd + 4 - tagStart},
                inPlace ? TagStartView{chunk.Starts().map, chunk.Starts().shift + tagStart}
                        : TagStartView{}};
    }
    const std::size_t shift = contentEnd + 4 - free;
    if (tagStart >= shift) {
        std::memmove(data + tagStart - shift, data + tagStart, contentEnd - tagStart);
        std::memcpy(data + contentEnd - shift, kParagraphEnd.data(), kParagraphEnd.size());
        return {{data + tagStart - shift, contentEnd + 4 - tagStart}, {}};
    }
    // A body that begins its text with the paragraph leaves no room in front of it.
    walk.element.assign(data + tagStart, contentEnd - tagStart).append("</p>");
    return {walk.element, {}};
}

// Room for what a paragraph can become: it rarely grows beyond its own bytes, except where a
// picture is pointed at the document's own picture folder.
std::size_t ParagraphRoom(const EngineContext& context, std::string_view element) {
    std::size_t room = element.size() + 256;
    if (context.pictures.Copies()) {
        for (std::size_t at = FindIgnoringCase(element, "<img"); at != std::string_view::npos;
             at = FindIgnoringCase(element, "<img", at + 4)) {
            room += 3 * context.pictures.fileName.size() + 32;
        }
    }
    return room;
}

std::int32_t ParagraphRule(const EngineContext& context, bool closing, std::span<char> tag,
                           BodyWalk& walk, BodyText& body) {
    if (closing) return 0;  // a stray closing tag goes alone
    const CutElement element = CutParagraph(walk, tag);
    const std::string_view text(element.bytes.data(), element.bytes.size());
    std::string& out = body.Room(ParagraphRoom(context, text));
    // A short paragraph met again is looked up in what the last ones became.
    ParagraphMemo& memo = context.scratch.paragraphs;
    if (const ParagraphMemo::Entry* entry = memo.Find(text)) {
        if (!entry->written) return 0;
        out.append(entry->rewritten).append("\r\n");
        walk.openSpans += entry->spansOpened;
        context.counters.tagsAfter += entry->spansRemoved;
        return entry->tags;
    }
    // The rewriting works on the paragraph's bytes: one to be remembered is kept as it stood.
    bool remember = memo.Keeps(text);
    std::string& asItStood = context.scratch.paragraphKey;
    if (remember) asItStood.assign(text);
    const std::size_t pictures = context.scratch.picturesRewritten;
    const std::int64_t openBefore = walk.openSpans;
    const std::int64_t removedBefore = context.counters.tagsAfter;
    const std::size_t start = out.size();
    if (RewriteParagraph(context, element.bytes, walk.paragraph, out, element.starts))
        CollapseBlankPairs(out, start);
    ParagraphMemo::Entry outcome;
    outcome.written = out.size() > start;
    if (outcome.written) {
        const PrunedSpans pruned = PruneEmptySpans(context.counters, out, start, walk.openSpans);
        outcome.tags = pruned.tags;
        // What closes a span written before the paragraph depends on the body around it.
        remember = remember && !pruned.closedOutside;
    }
    // A picture is copied (or named as left behind) each time it is met.
    if (remember && context.scratch.picturesRewritten == pictures) {
        outcome.spansOpened = walk.openSpans - openBefore;
        outcome.spansRemoved = context.counters.tagsAfter - removedBefore;
        memo.Keep(asItStood, std::string_view(out).substr(start), outcome);
    }
    if (!outcome.written) return 0;
    out.append("\r\n");
    return outcome.tags;
}

bool IsBlockName(std::string_view name) {
    static constexpr std::string_view kNames[] = {
        "div", "center", "blockquote", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "dl", "li"};
    for (const std::string_view block : kNames) {
        if (name == block) return true;
    }
    return false;
}

// The closing tag "</" name, wrapped before its ">" or not, its name in lower case or in any.
template <bool anyCase>
std::size_t ClosingTagAt(std::string_view text, TagStartView starts, std::size_t from,
                         std::string_view name) {
    return starts.FindWhere(from, [&](std::size_t lt) {
        if (lt + 2 + name.size() > text.size() || text[lt + 1] != '/') return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = text[lt + 2 + i];
            if ((anyCase ? AsciiLowerChar(c) : c) != name[i]) return false;
        }
        return ClosingTagEnd(text, lt, name.size()) != std::string_view::npos;
    });
}

std::size_t ParagraphEndAt(std::string_view text, TagStartView starts, std::size_t from) {
    return ClosingTagAt<false>(text, starts, from, "p");
}
std::size_t CellEndAt(std::string_view text, TagStartView starts, std::size_t from) {
    return ClosingTagAt<false>(text, starts, from, "td");
}
std::size_t ParagraphEndAnyCaseAt(std::string_view text, TagStartView starts, std::size_t from) {
    return ClosingTagAt<true>(text, starts, from, "p");
}
std::size_t CellEndAnyCaseAt(std::string_view text, TagStartView starts, std::size_t from) {
    return ClosingTagAt<true>(text, starts, from, "td");
}

}  // namespace

ChunkSearches::ChunkSearches()
    : paragraphEnd(ParagraphEndAt),
      cellEnd(CellEndAt),
      paragraphEndAnyCase(ParagraphEndAnyCaseAt),
      cellEndAnyCase(CellEndAnyCaseAt),
      blockStart(FindBlockStart) {}

void ChunkSearches::Reset() {
    paragraphEnd.Reset();
    cellEnd.Reset();
    paragraphEndAnyCase.Reset();
    cellEndAnyCase.Reset();
    blockStart.Reset();
}

namespace {

// True when the tag whose "<" stands at lt is a block's that a paragraph stops in front of.
bool IsBlockStartAt(std::string_view text, std::size_t lt) {
    std::size_t at = lt + 1;
    const bool closing = at < text.size() && text[at] == '/';
    if (closing) ++at;
    // Most tags are spans, paragraphs, cells and Office elements: the first two bytes of a
    // block's name are looked at before the name is read.
    if (at + 1 >= text.size()) return false;
    const char second = AsciiLowerChar(text[at + 1]);
    switch (AsciiLowerChar(text[at])) {
        case 't':
            if (second != 'a') return false;
            break;
        case 'c':
            if (second != 'e') return false;
            break;
        case 'd':
            if (second != 'i' && second != 'l') return false;
            break;
        case 'b':
            if (second != 'l') return false;
            break;
        case 'h':
            if (second < '1' || second > '6') return false;
            break;
        case 'u':
        case 'o':
            if (second != 'l') return false;
            break;
        case 'l':
            if (second != 'i') return false;
            break;
        default:
            return false;
    }
    // The name as every tag walk reads it; one that runs to the end of the text is no tag's.
    const std::size_t end = TagNameEnd(text, at);
    char name[12];
    if (end >= text.size() || end - at > sizeof name) return false;
    const std::size_t length = end - at;
    for (std::size_t i = 0; i < length; ++i)
        name[i] = AsciiLowerChar(text[at + i]);
    const std::string_view found(name, length);
    return (found == "table" && !closing) || IsBlockName(found);
}

}  // namespace

std::size_t FindBlockStart(std::string_view text, TagStartView starts, std::size_t from) {
    return starts.FindWhere(from, [text](std::size_t lt) { return IsBlockStartAt(text, lt); });
}

TagReading ReadingOf(ElementName name, std::string_view tag) {
    switch (name.kind) {
        case ElementKind::Namespace:
            // A namespace tag is read only for its bookmark.
            return MayHoldBookmark(tag) ? TagReading::Lowered : TagReading::None;
        case ElementKind::Markup:
            return TagReading::None;
        case ElementKind::P:
            // The paragraph's rules read its start tag where they do not remember it.
            return name.closing ? TagReading::None : TagReading::AsItStands;
        case ElementKind::Span:
        case ElementKind::Table:
        case ElementKind::Td:
        case ElementKind::Tr:
            // Start tags that a document repeats: remembered as they stand.
            return name.closing ? TagReading::Lowered : TagReading::AsItStands;
        default:
            return name.closing || !IsBareInline(name.kind) ? TagReading::Lowered
                                                            : TagReading::None;
    }
}

std::int32_t ApplyElementRule(const EngineContext& context, ElementName name, std::span<char> tag,
                              BodyWalk& walk, BodyText& body) {
    const std::string_view text(tag.data(), tag.size());
    const bool closing = name.closing;
    std::string& rebuilt = context.scratch.rebuilt;
    rebuilt.clear();
    switch (name.kind) {
        case ElementKind::Markup:
            return 0;
        case ElementKind::Namespace:
            AppendNamespaceBookmark(text, rebuilt);
            break;
        case ElementKind::P:
            return ParagraphRule(context, closing, tag, walk, body);
        case ElementKind::Table:
        case ElementKind::Td:
        case ElementKind::Tr:
            if (closing) {
                rebuilt.assign(text).append("\r\n");
                break;
            }
            RebuildRemembered(context, tag, KindName(name.kind), rebuilt, nullptr,
                              [&](std::string_view lowered) {
                                  if (name.kind == ElementKind::Table) {
                                      TableStart(lowered, rebuilt);
                                  } else if (name.kind == ElementKind::Td) {
                                      CellStart(context, lowered, rebuilt);
                                  } else {
                                      RowStart(context, lowered, rebuilt);
                                  }
                              });
            break;
        case ElementKind::Img:
            RewriteImage(context, text, rebuilt);
            break;
        case ElementKind::Span:
            if (closing) {
                // One that would close nothing goes (its start tag went, or stood in a chunk
                // before).
                if (walk.openSpans == 0) return 0;
                --walk.openSpans;
                rebuilt.assign(text);
            } else {
                FilterStartTag(context, tag, walk.chunk, "span", rebuilt);
                if (!rebuilt.empty()) ++walk.openSpans;
            }
            break;
        case ElementKind::Div:
        case ElementKind::Font:
            if (context.IsClean()) return 0;
            if (closing) {
                rebuilt.assign("</div>\r\n");
            } else {
                DivisionStart(text, rebuilt);
            }
            break;
        case ElementKind::H1:
        case ElementKind::H2:
        case ElementKind::H3:
        case ElementKind::H4:
            if (closing) {
                rebuilt.assign(text).append("\r\n");
            } else {
                HeadingStart(KindName(name.kind), text, rebuilt);
            }
            break;
        default:
            if (IsBareInline(name.kind) && !closing) {
                rebuilt.assign("<").append(KindName(name.kind)).append(">");
                break;
            }
            // Unchanged, as the walk holds it (lowered); a tag may be large, so it goes as it is.
            body.Append(text);
            return TagBalance(text);
    }
    body.Append(rebuilt);
    return TagBalance(rebuilt);
}

}  // namespace sapwick
