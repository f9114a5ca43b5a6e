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

// "<br>", "<BR/>" or "<br />", in any case: the scanner names the one written with "/" "br/".
bool IsBreakName(std::string_view name) {
    return (name.size() == 2 || (name.size() == 3 && name[2] == '/')) &&
           AsciiLowerChar(name[0]) == 'b' && AsciiLowerChar(name[1]) == 'r';
}

// Word's page and section breaks are "br" tags too; only a line break stays.
bool IsLineBreak(std::string_view loweredTag) {
    return loweredTag.find("page-break") == std::string_view::npos &&
           loweredTag.find("clear=") == std::string_view::npos;
}

// The rules of the text path that look at a tag's own text; the others rebuild it from its name
// or drop it.
bool TextPathReadsTag(const EngineContext& context, std::string_view name) {
    return name == "p" || name == "a" || name == "img" || IsBreakName(name) ||
           (name == "span" && !context.IsClean());
}

// The rule of the text path for one tag (lowered, where the rule reads it) of a text paragraph;
// appends its output to out. True for the paragraph's closing tag, which ends the walk.
bool AppendTextParagraphTag(const EngineContext& context, std::string_view name, bool closing,
                            std::string_view tag, WalkText& rest, std::string& out) {
    if (name == "p") {
        if (closing) {
            out.append(tag);
            return tag == "</p>";
        }
        if (context.IsMaximum()) {
            FilterInlineStyle(context, tag, rest, "p", out);
        } else {
            out.append("<p");
            const std::string_view align = TagAttributeToken(tag, "align");
            if (!align.empty()) out.append(" ").append(align);
            const std::string_view bgcolor = TagAttributeToken(tag, "bgcolor");
            if (context.level == FormattingLevel::Approximate && !bgcolor.empty()) {
                out.append(" ").append(bgcolor);
            }
            out.append(">");
        }
    } else if (name == "span") {
        if (context.IsClean()) return false;
        if (closing) {
            out.append(tag);
        } else {
            FilterInlineStyle(context, tag, rest, "span", out);
        }
    } else if (IsSimpleInline(name)) {
        out.append(closing ? "</" : "<").append(name).append(">");
    } else if (name == "a") {
        out.append(tag);
    } else if (IsBreakName(name)) {
        if (!closing && IsLineBreak(tag)) out.append("<br>");
    } else if (name == "img") {
        // A picture stays where it stands in the line.
        const std::size_t start = out.size();
        RewriteImage(context, tag, out);
        if (out.size() >= start + 2) out.resize(out.size() - 2);
    }
    return false;
}

void RewriteTextParagraph(const EngineContext& context, std::span<char> element,
                          ParagraphScratch& scratch, std::string& out) {
    const std::size_t start = out.size();
    WalkText& rest = scratch.rest;
    rest.Reset(element.data(), 0, element.size());
    std::string& name = scratch.name;
    // Whether a blank run separates words is answered from the written part (a flag) and from
    // the last visible byte of the paragraph, found once.
    const std::size_t lastVisible = LastVisibleOffset({element.data(), element.size()});
    bool outVisible = false;
    // Adjacent bold and italic runs merge at the end; without a closing b or i tag there is
    // nothing to merge.
    bool boldOrItalicEnds = false;
    TagStep step;
    while (true) {
        const bool found = rest.Next(step);
        std::string_view before(step.before.data(),
                                CollapseBlankPairs(step.before.data(), step.before.size()));
        if (!found) {
            // No tag is left (a "<" ran into the closing tag): the rest is text.
            out.append(before);
            break;
        }
        name.assign(TagName({step.tag.data(), step.tag.size()}));
        AsciiLowerInPlace(name.data(), name.size());
        const bool closing = !name.empty() && name[0] == '/';
        if (closing) name.erase(0, 1);
        if (TextPathReadsTag(context, name)) LowerTagInPlace(step.tag);
        if (IsSeparatorRun(before)) {
            const bool restVisible =
                lastVisible != std::string::npos && lastVisible >= step.tagStart;
            if (!outVisible || !restVisible) before = {};
        }
        out.append(before);
        if (!outVisible && HasVisibleText(before)) outVisible = true;
        if (closing && (name == "b" || name == "i")) boldOrItalicEnds = true;
        if (AppendTextParagraphTag(context, name, closing, {step.tag.data(), step.tag.size()}, rest,
                                   out)) {
            break;
        }
    }
    if (boldOrItalicEnds) {
        RemoveAll(out, start, "</b><b>");
        RemoveAll(out, start, "</i><i>");
    }
    CollapseBlankPairs(out, start);
}

// Every picture of the paragraph in order, with the link tags around them and the line breaks
// between them; the rest goes.
void RewriteImageParagraph(const EngineContext& context, std::string_view element, std::string& tag,
                           std::string& out) {
    std::string_view content = element.substr(0, FindPattern(element, "</p"));
    if (!context.IsClean()) out.append("<p>");
    while (true) {
        const std::size_t lt = content.find('<');
        if (lt == std::string_view::npos || content.find('>', lt) == std::string_view::npos) break;
        const TagSplit split = SplitNextTag(content);
        if (IsImageTag(split.tag)) {
            LowerTagInto(split.tag, tag);
            RewriteImage(context, tag, out);
        } else if (const std::string name = AsciiLower(split.name); name == "a" || name == "/a") {
            LowerTagInto(split.tag, tag);
            out.append(tag);
        } else if (IsBreakName(name)) {
            // Pictures set one under another stay so.
            LowerTagInto(split.tag, tag);
            if (IsLineBreak(tag)) out.append("<br>");
        }
    }
    if (!context.IsClean()) out.append("</p>");
}

// An empty paragraph goes (at Maximum it becomes a fixed empty one), but the bookmarks it holds
// stay, since links from elsewhere in the document lead to them, and so do its line breaks (Word
// writes an empty line as a paragraph of line breaks).
void RewriteEmptyParagraph(const EngineContext& context, std::string_view element, std::string& tag,
                           std::string& out) {
    if (context.IsMaximum()) out.append("<p>");
    std::string_view rest = element;
    TagSplit split;
    while (SplitCompleteTag(rest, split)) {
        const std::string_view name = split.name;
        const bool anchor = name.size() == 1 && AsciiLowerChar(name[0]) == 'a';
        const bool lineBreak = IsBreakName(name);
        if (!anchor && !lineBreak) continue;
        LowerTagInto(split.tag, tag);
        if (anchor && tag.find(" name=") != std::string::npos) out.append(tag).append("</a>");
        if (lineBreak && IsLineBreak(tag)) out.append("<br>");
    }
    if (context.IsMaximum()) out.append("&nbsp;</p>");
}

}  // namespace

ParagraphKind ClassifyParagraph(std::string_view element) {
    const std::size_t close = FindPattern(element, "</p");
    if (close == std::string_view::npos) return ParagraphKind::Empty;
    const std::string_view content = element.substr(0, close);
    const VisibleText text = ParagraphText(content);
    if (text == VisibleText::Some) return ParagraphKind::Text;
    if (FindIgnoringCase(content, "<img") != std::string_view::npos) return ParagraphKind::Image;
    return text == VisibleText::OnlyNbsp ? ParagraphKind::OnlyNbsp : ParagraphKind::Empty;
}

void RewriteParagraph(const EngineContext& context, std::span<char> element,
                      ParagraphScratch& scratch, std::string& out) {
    const std::string_view text(element.data(), element.size());
    switch (ClassifyParagraph(text)) {
        case ParagraphKind::Text:
            RewriteTextParagraph(context, element, scratch, out);
            break;
        case ParagraphKind::Image:
            RewriteImageParagraph(context, text, scratch.tag, out);
            break;
        case ParagraphKind::OnlyNbsp:
        case ParagraphKind::Empty:
            RewriteEmptyParagraph(context, text, scratch.tag, out);
            break;
    }
}

}  // namespace sapwick
