#include "paragraph.h"

#include "image.h"
#include "inline_style.h"
#include "scanner.h"
#include "tag_case.h"
#include "text.h"
#include "visible_text.h"

namespace sapwick {

namespace {

// The runs that may separate words, or be mere padding at a paragraph's edge.
bool IsSeparatorRun(std::string_view run) {
    return run == " " || run == "&nbsp;" || run == "&nbsp; " || run == " &nbsp;";
}

bool IsSimpleInline(std::string_view name) {
    return name == "sub" || name == "sup" || name == "b" || name == "i" || name == "u" ||
           name == "strong" || name == "em";
}

// Word's page and section breaks are "br" tags too; only a line break stays.
bool IsLineBreak(std::string_view loweredTag) {
    return loweredTag.find("page-break") == std::string_view::npos &&
           loweredTag.find("clear=") == std::string_view::npos;
}

// The last visible byte of the paragraph after a dropped span lost its closing tag. A cut of one
// whole tag outside other tags leaves the tag structure as it was, so the offset only moves with
// the bytes in front of the cut; anything else is counted again.
std::size_t LastVisibleAfterCut(const ScanText& rest, std::size_t lastVisible, bool cutWasTag) {
    const ScanText::Cut cut = rest.LastCut();
    const std::size_t junction = cut.at + cut.count;
    const std::string& buffer = rest.Buffer();
    const std::size_t bracket =
        junction == 0 ? std::string::npos : buffer.find_last_of("<>", junction - 1);
    const bool outsideTags =
        bracket == std::string::npos || bracket < rest.Position() || buffer[bracket] == '>';
    if (!cutWasTag || !outsideTags) return LastVisibleOffset(buffer, rest.Position());
    if (lastVisible == std::string::npos || lastVisible >= junction) return lastVisible;
    return lastVisible + cut.count;
}

// The rules of the text path that look at a tag's own text; the others rebuild it from its name
// or drop it.
bool TextPathReadsTag(const EngineContext& context, std::string_view name) {
    return name == "p" || name == "a" || name == "img" || name == "br" ||
           (name == "span" && !context.IsClean());
}

// The rule of the text path for one tag of a text paragraph; writes its output to out.
void AppendTextParagraphTag(const EngineContext& context, std::string_view name, bool closing,
                            std::string& tag, ScanText& rest, std::string& out) {
    if (name == "p") {
        if (!closing) {
            if (context.IsMaximum()) {
                FilterInlineStyle(context, tag, rest, "p");
            } else {
                std::string& rebuilt = context.scratch.rebuilt;
                rebuilt.assign("<p");
                const std::string_view align = TagAttributeToken(tag, "align");
                if (!align.empty()) rebuilt.append(" ").append(align);
                const std::string_view bgcolor = TagAttributeToken(tag, "bgcolor");
                if (context.Level() == FormattingLevel::Approximate && !bgcolor.empty()) {
                    rebuilt.append(" ").append(bgcolor);
                }
                rebuilt.append(">");
                tag.assign(rebuilt);
            }
        }
        out.append(tag);
    } else if (name == "span") {
        if (context.IsClean()) {
            tag.clear();
        } else if (!closing) {
            FilterInlineStyle(context, tag, rest, "span");
        }
        out.append(tag);
    } else if (IsSimpleInline(name)) {
        tag.assign(closing ? "</" : "<").append(name).append(">");
        out.append(tag);
    } else if (name == "a") {
        out.append(tag);
    } else if (name == "br") {
        if (!closing && IsLineBreak(tag)) {
            tag.assign("<br>");
        } else {
            tag.clear();
        }
        out.append(tag);
    } else if (name == "img") {
        // A picture stays where it stands in the line.
        RewriteImage(context, tag);
        if (tag.size() >= 2) tag.resize(tag.size() - 2);
        out.append(tag);
    } else {
        tag.clear();
    }
}

void RewriteTextParagraph(const EngineContext& context, std::string& element,
                          ParagraphScratch& scratch) {
    ScanText& rest = scratch.rest;
    rest.Adopt(element);  // element is written anew from out below
    std::string& out = scratch.out;
    out.clear();
    std::string& tag = scratch.tag;
    std::string& before = scratch.before;
    std::string name;
    // Whether a blank run separates words is answered from the written part (a flag) and from
    // the last visible byte of the paragraph, found once.
    std::size_t lastVisible = LastVisibleOffset(rest.Buffer());
    bool outVisible = false;
    // Adjacent bold and italic runs merge at the end; without a closing b or i tag there is
    // nothing to merge.
    bool boldOrItalicEnds = false;
    while (true) {
        std::string_view view = rest.Rest();
        TagSplit split;
        if (!SplitCompleteTag(view, split)) {
            // No tag is left (a "<" ran into the closing tag): the rest is text.
            before.assign(rest.Rest());
            CollapseBlankPairs(before);
            out.append(before);
            break;
        }
        const std::size_t tagStart = rest.Position() + split.before.size();
        before.assign(split.before);
        name.assign(split.name);
        AsciiLowerInPlace(name.data(), name.size());
        rest.ConsumeTo(rest.Size() - view.size());
        const bool closing = !name.empty() && name[0] == '/';
        if (closing) name.erase(0, 1);
        if (TextPathReadsTag(context, name)) {
            LowerTagInto(split.tag, tag);
        } else {
            tag.clear();
        }
        CollapseBlankPairs(before);
        if (IsSeparatorRun(before)) {
            const bool restVisible = lastVisible != std::string::npos && lastVisible >= tagStart;
            if (!outVisible || !restVisible) before.clear();
        }
        out.append(before);
        if (!outVisible && HasVisibleText(before)) outVisible = true;
        const std::size_t cutsBefore = rest.CutCount();
        AppendTextParagraphTag(context, name, closing, tag, rest, out);
        if (closing && (name == "b" || name == "i")) boldOrItalicEnds = true;
        if (rest.CutCount() != cutsBefore) {
            lastVisible = LastVisibleAfterCut(rest, lastVisible, rest.LastCutWasTag());
        }
        if (tag == "</p>") break;
    }
    element.swap(out);
    if (boldOrItalicEnds) {
        ReplaceAll(element, "</b><b>", "");
        ReplaceAll(element, "</i><i>", "");
    }
    CollapseBlankPairs(element);
}

// Every picture of the paragraph in order, with the link tags around them; the rest goes.
void RewriteImageParagraph(const EngineContext& context, std::string& element) {
    std::string_view content = element;
    content = content.substr(0, FindPattern(content, "</p"));
    std::string out;
    std::string tag;
    while (true) {
        const std::size_t lt = content.find('<');
        if (lt == std::string_view::npos || content.find('>', lt) == std::string_view::npos) break;
        const TagSplit split = SplitNextTag(content);
        if (IsImageTag(split.tag)) {
            LowerTagInto(split.tag, tag);
            RewriteImage(context, tag);
            out.append(tag);
        } else {
            const std::string name = AsciiLower(split.name);
            if (name == "a" || name == "/a") out.append(LowerTag(split.tag));
        }
    }
    if (context.IsClean()) {
        element.swap(out);
    } else {
        element.assign("<p>").append(out).append("</p>");
    }
}

// An empty paragraph goes (at Maximum it becomes a fixed empty one), but the bookmarks it holds
// stay: links from elsewhere in the document lead to them.
void RewriteEmptyParagraph(const EngineContext& context, std::string& element) {
    std::string anchors;
    std::string_view rest = element;
    TagSplit split;
    while (SplitCompleteTag(rest, split)) {
        if (!(split.name.size() == 1 && AsciiLowerChar(split.name[0]) == 'a')) continue;
        const std::string tag = LowerTag(split.tag);
        if (tag.find(" name=") != std::string::npos) anchors.append(tag).append("</a>");
    }
    if (context.IsMaximum()) {
        element.assign("<p>").append(anchors).append("&nbsp;</p>");
    } else {
        element.swap(anchors);
    }
}

}  // namespace

int ClassifyParagraph(std::string_view element) {
    const std::size_t close = FindPattern(element, "</p");
    if (close == std::string_view::npos) return -1;
    const std::string_view content = element.substr(0, close);
    const int text = ParagraphText(content);
    if (text == 1) return 3;
    if (FindIgnoringCase(content, "<img") != std::string_view::npos) return 1;
    return text;
}

void RewriteParagraph(const EngineContext& context, std::string& element,
                      ParagraphScratch& scratch) {
    if (element.find('\n') != std::string::npos) {
        ReplaceAll(element, "\r\n", " ");
        ReplaceAll(element, "\n", " ");
    }
    switch (ClassifyParagraph(element)) {
        case 3:
            RewriteTextParagraph(context, element, scratch);
            break;
        case 1:
            RewriteImageParagraph(context, element);
            break;
        default:
            RewriteEmptyParagraph(context, element);
            break;
    }
}

}  // namespace sapwick
