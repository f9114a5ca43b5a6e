#include "element_rules.h"

#include "image.h"
#include "inline_style.h"
#include "scanner.h"
#include "span_pruning.h"
#include "text.h"

namespace sapwick {

namespace {

constexpr std::string_view kEndMarker = "<..>";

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

bool IsBareInline(std::string_view name) {
    return name == "i" || name == "b" || name == "u" || name == "ul" || name == "li" ||
           name == "sup" || name == "sub" || name == "br";
}

bool IsHeading(std::string_view name) {
    return name == "h1" || name == "h2" || name == "h3" || name == "h4";
}

// Cuts the paragraph that the p start tag opens out of the chunk: through its "</p>", or up to
// a "</td>" that comes first (the cell ends before the paragraph closes). Without a "</p>" in
// lower case the closing tags are looked for in any case; without either the paragraph runs to
// the end marker. The paragraph always ends with "</p>".
void CutParagraph(BodyWalk& walk, std::string& element) {
    ScanText& chunk = walk.chunk;
    const std::string& buffer = chunk.Buffer();
    std::size_t paragraphEnd = walk.searches.paragraphEnd.Find(chunk);
    std::size_t cellEnd = walk.searches.cellEnd.Find(chunk);
    if (paragraphEnd == std::string::npos) {
        paragraphEnd = walk.searches.paragraphEndAnyCase.Find(chunk);
        cellEnd = walk.searches.cellEndAnyCase.Find(chunk);
    }
    const std::size_t start = chunk.Position();
    if (cellEnd != std::string::npos && cellEnd < paragraphEnd) {
        element.append(buffer, start, cellEnd - start).append("</p>");
        chunk.ConsumeTo(cellEnd);
    } else if (paragraphEnd != std::string::npos) {
        element.append(buffer, start, paragraphEnd - start).append("</p>");
        chunk.ConsumeTo(paragraphEnd + 4);
    } else {
        const std::string_view rest = chunk.Rest();
        const bool hasMarker = rest.size() >= kEndMarker.size() &&
                               rest.substr(rest.size() - kEndMarker.size()) == kEndMarker;
        const std::size_t length = hasMarker ? rest.size() - kEndMarker.size() : rest.size();
        element.append(rest.substr(0, length)).append("</p>");
        chunk.Consume(length);
    }
}

void ParagraphRule(const EngineContext& context, bool closing, std::string& tag, BodyWalk& walk) {
    if (closing) {  // a stray closing tag goes alone
        tag.clear();
        return;
    }
    CutParagraph(walk, tag);
    RewriteParagraph(context, tag, walk.paragraph);
    if (tag.empty()) return;
    CollapseBlankPairs(tag);
    PruneEmptySpans(context.counters, tag, context.scratch.spans);
    tag.append("\r\n");
}

}  // namespace

bool ElementRuleReadsTag(std::string_view name, bool closing) {
    return !(name == "!" || name == "o" || name == "v" || (!closing && IsBareInline(name)));
}

void ApplyElementRule(const EngineContext& context, std::string_view name, bool closing,
                      std::string& tag, BodyWalk& walk) {
    if (name == "!" || name == "o" || name == "v") {
        tag.clear();
    } else if (name == "p") {
        ParagraphRule(context, closing, tag, walk);
    } else if (name == "table" || name == "td" || name == "tr") {
        std::string& rebuilt = context.scratch.rebuilt;
        if (closing) {
            tag.append("\r\n");
            return;
        } else if (name == "table") {
            TableStart(tag, rebuilt);
        } else if (name == "td") {
            CellStart(context, tag, rebuilt);
        } else {
            RowStart(context, tag, rebuilt);
        }
        tag.assign(rebuilt);
    } else if (name == "img") {
        RewriteImage(context, tag);
    } else if (name == "span") {
        if (!closing) FilterInlineStyle(context, tag, walk.chunk, "span");
    } else if (IsBareInline(name)) {
        if (!closing) tag.assign("<").append(name).append(">");
    } else if (name == "div" || name == "font") {
        if (context.IsClean()) {
            tag.clear();
        } else if (closing) {
            tag.assign("</div>\r\n");
        } else {
            DivisionStart(tag, context.scratch.rebuilt);
            tag.assign(context.scratch.rebuilt);
        }
    } else if (IsHeading(name)) {
        if (closing) {
            tag.append("\r\n");
        } else {
            HeadingStart(name, tag, context.scratch.rebuilt);
            tag.assign(context.scratch.rebuilt);
        }
    }
}

}  // namespace sapwick
