#include "paragraph.h"

#include "image.h"
#include "inline_style.h"
#include "namespace_tags.h"
#include "scanner.h"
#include "tag_case.h"
#include "text.h"
#include "visible_text.h"

namespace sapwick::unfused {

namespace {

constexpr std::string_view kParagraphEnd = "</p>";  // the end of every element

// The runs that may separate words, or be mere padding at a paragraph's edge.
bool IsSeparatorRun(std::string_view run) {
    return run == " " || run == "&nbsp;" || run == "&nbsp; " || run == " &nbsp;";
}

bool IsSimpleInline(std::string_view name) {
    return name == "sub" || name == "sup" || name == "b" || name == "i" || name == "u" ||
           name == "strong" || name == "em";
}

// "<br>", "<BR/>" or "<br />", in any case.
bool IsBreakName(std::string_view name) {
    return name.size() == 2 && AsciiLowerChar(name[0]) == 'b' && AsciiLowerChar(name[1]) == 'r';
}

// Word's page and section breaks are "br" tags too; only a line break stays.
bool IsLineBreak(std::string_view loweredTag) {
    return loweredTag.find("page-break") == std::string_view::npos &&
           loweredTag.find("clear=") == std::string_view::npos;
}

// The rules of the text path that look at a tag's own text (as it stands); the others rebuild it
// from its name or drop it.
bool TextPathReadsTag(const EngineContext& context, std::string_view name, std::string_view tag) {
    if (IsNamespaceName(name)) return MayHoldBookmark(tag);
    return name == "p" || name == "a" || name == "img" || IsBreakName(name) ||
           (name == "span" && !context.IsClean());
}

// Where the element's own closing tag starts: its last "</p" (the paragraph rule ends every
// element with "</p>"); npos for an element without one. A "</pre", a "</param" or a "</P>"
// inside it is not its end.
std::size_t ParagraphEnd(std::string_view element) {
    return element.rfind("</p");
}

// The rule of the text path for one tag (lowered, where the rule reads it) of a text paragraph;
// appends its output to out.
void AppendTextParagraphTag(const EngineContext& context, std::string_view name, bool closing,
                            std::string_view tag, WalkText& rest, std::string& out) {
    if (name == "p") {
        if (closing) {
            out.append(tag);
            return;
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
        if (context.IsClean()) return;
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
    } else if (IsNamespaceName(name)) {
        if (MayHoldBookmark(tag)) AppendNamespaceBookmark(tag, out);
    } else if (name == "img") {
        // A picture stays where it stands in the line.
        const std::size_t start = out.size();
        RewriteImage(context, tag, out);
        if (out.size() >= start + 2) out.resize(out.size() - 2);
    }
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
            // The walk is through the element; text left behind a tag that ran into its closing
            // tag ("<b</p>") is written as it stands.
            out.append(before);
            break;
        }
        step.tag = UnwrapClosingTag(step.tag);
        name.assign(TagName({step.tag.data(), step.tag.size()}));
        AsciiLowerInPlace(name.data(), name.size());
        const bool closing = !name.empty() && name[0] == '/';
        if (closing) name.erase(0, 1);
        if (TextPathReadsTag(context, name, {step.tag.data(), step.tag.size()}))
            LowerTagInPlace(step.tag);
        const bool restVisible = lastVisible != std::string::npos && lastVisible >= step.tagStart;
        if (IsSeparatorRun(before) && (!outVisible || !restVisible)) before = {};
        WriteTextRun(before, [&](std::string_view bytes) { out.append(bytes); });
        if (!outVisible && HasVisibleText(before)) outVisible = true;
        if (closing && (name == "b" || name == "i")) boldOrItalicEnds = true;
        // The walk goes to the element's end: a "</p>" inside it («<p>x</P>y</p>») ends nothing,
        // and stays only where it parts text from text.
        const bool ownEnd = step.tagStart + kParagraphEnd.size() >= element.size();
        if (closing && name == "p" && !ownEnd && !restVisible) continue;
        const std::size_t written = out.size();
        AppendTextParagraphTag(context, name, closing, {step.tag.data(), step.tag.size()}, rest,
                               out);
        // A tag that broke the line and that the paragraph loses leaves a blank between words.
        const bool brokeTheLine =
            IsBreakName(name) ||
            (!closing && (name == "hr" || name == "dt" || name == "dd" || name == "pre" ||
                          name == "address" || name == "form"));
        if (out.size() == written && outVisible && restVisible && brokeTheLine) {
            out.append(" ");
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
    std::string_view content = element.substr(0, ParagraphEnd(element));
    if (!context.IsClean()) out.append("<p>");
    TagSplit split;
    while (SplitCompleteTag(content, split)) {
        if (IsImageTag(split.tag)) {
            LowerTagInto(split.tag, tag);
            RewriteImage(context, tag, out);
        } else if (const std::string name = AsciiLower(split.name); name == "a" || name == "/a") {
            LowerTagInto(split.tag, tag);
            UnwrapClosingTag(tag);
            out.append(tag);
        } else if (IsBreakName(name)) {
            // Pictures set one under another stay so.
            LowerTagInto(split.tag, tag);
            if (IsLineBreak(tag)) out.append("<br>");
        } else if (IsNamespaceName(name) && MayHoldBookmark(split.tag)) {
            LowerTagInto(split.tag, tag);
            AppendNamespaceBookmark(tag, out);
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
        if (IsNamespaceName(name) && MayHoldBookmark(split.tag)) {
            LowerTagInto(split.tag, tag);
            AppendNamespaceBookmark(tag, out);
        }
        if (!anchor && !lineBreak) continue;
        LowerTagInto(split.tag, tag);
        if (anchor && tag.find(" name=") != std::string::npos) out.append(tag).append("</a>");
        if (lineBreak && IsLineBreak(tag)) out.append("<br>");
    }
    if (context.IsMaximum()) out.append("&nbsp;</p>");
}

}  // namespace

ParagraphKind ClassifyParagraph(std::string_view element) {
    const std::size_t close = ParagraphEnd(element);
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

}  // namespace sapwick::unfused
