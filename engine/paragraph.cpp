#include "paragraph.h"

#include "element_name.h"
#include "image.h"
#include "inline_style.h"
#include "namespace_tags.h"
#include "scanner.h"
#include "tag_case.h"
#include "text.h"
#include "visible_text.h"
#include "word_bits.h"

namespace sapwick {

namespace {

constexpr std::string_view kParagraphEnd = "</p>";  // the end of every element

// The runs that may separate words, or be mere padding at a paragraph's edge.
bool IsSeparatorRun(std::string_view run) {
    return run == " " || run == "&nbsp;" || run == "&nbsp; " || run == " &nbsp;";
}

bool IsSimpleInline(ElementKind kind) {
    switch (kind) {
        case ElementKind::Sub:
        case ElementKind::Sup:
        case ElementKind::B:
        case ElementKind::I:
        case ElementKind::U:
        case ElementKind::Strong:
        case ElementKind::Em:
            return true;
        default:
            return false;
    }
}

// Word's page and section breaks are "br" tags too; only a line break stays.
bool IsLineBreak(std::string_view loweredTag) {
    return loweredTag.find("page-break") == std::string_view::npos &&
           loweredTag.find("clear=") == std::string_view::npos;
}

// Whether a tag that a text paragraph loses broke the line there in a browser: a page break or a
// "</br>", or the start tag of a block that may stand in a paragraph's text ("<hr>", "<dd>"). A
// table's tags outside a table, and the closing tag of a block that is not open, break nothing.
bool BrokeTheLine(ElementName name, std::string_view tag) {
    if (name.kind == ElementKind::Br) return true;
    if (name.closing || name.kind != ElementKind::Other) return false;
    const std::size_t end = TagNameEnd(tag, 1);
    if (end > 8) return false;
    char lowered[8];
    for (std::size_t i = 1; i < end; ++i)
        lowered[i - 1] = AsciiLowerChar(tag[i]);
    const std::string_view element(lowered, end - 1);
    return element == "hr" || element == "dt" || element == "dd" || element == "pre" ||
           element == "address" || element == "form";
}

// The rules of the text path that look at a tag's own text lowered; the others rebuild it from
// its name or drop it, and those of a paragraph's or a span's start tag lower it where they do
// not remember it.
bool TextPathLowersTag(const EngineContext& context, ElementName name, std::string_view tag) {
    switch (name.kind) {
        case ElementKind::Namespace:
            return MayHoldBookmark(tag);
        case ElementKind::P:
            return name.closing;
        case ElementKind::A:
        case ElementKind::Img:
        case ElementKind::Br:
            return true;
        case ElementKind::Span:
            return name.closing && !context.IsClean();
        default:
            return false;
    }
}

// Where the element's own closing tag starts: its last "</p" (the paragraph rule ends every
// element with "</p>"); npos for an element without one. A "</pre", a "</param" or a "</P>"
// inside it is not its end.
std::size_t ParagraphEnd(std::string_view element) {
    return element.rfind("</p");
}

// The rule of the text path for one tag (lowered, where the rule reads it) of a text paragraph;
// appends its output to out.
void AppendTextParagraphTag(const EngineContext& context, ElementName name,
                            std::span<char> tagBytes, WalkText& rest, std::string& out) {
    const std::string_view tag(tagBytes.data(), tagBytes.size());
    const bool closing = name.closing;
    switch (name.kind) {
        case ElementKind::P:
            if (closing) {
                out.append(tag);
            } else if (context.IsMaximum()) {
                FilterStartTag(context, tagBytes, rest, "p", out);
            } else {
                RebuildRemembered(
                    context, tagBytes, "p", out, nullptr, [&](std::string_view lowered) {
                        out.append("<p");
                        const std::string_view align = TagAttributeToken(lowered, "align");
                        if (!align.empty()) out.append(" ").append(align);
                        const std::string_view bgcolor = TagAttributeToken(lowered, "bgcolor");
                        if (context.level == FormattingLevel::Approximate && !bgcolor.empty()) {
                            out.append(" ").append(bgcolor);
                        }
                        out.append(">");
                    });
            }
            break;
        case ElementKind::Span:
            if (context.IsClean()) break;
            if (closing) {
                out.append(tag);
            } else {
                FilterStartTag(context, tagBytes, rest, "span", out);
            }
            break;
        case ElementKind::A:
            out.append(tag);
            break;
        case ElementKind::Br:
            if (!closing && IsLineBreak(tag)) out.append("<br>");
            break;
        case ElementKind::Namespace:
            if (MayHoldBookmark(tag)) AppendNamespaceBookmark(tag, out);
            break;
        case ElementKind::Img: {
            // A picture stays where it stands in the line.
            const std::size_t start = out.size();
            RewriteImage(context, tag, out);
            if (out.size() >= start + 2) out.resize(out.size() - 2);
            break;
        }
        default:
            if (IsSimpleInline(name.kind))
                out.append(closing ? "</" : "<").append(KindName(name.kind)).append(">");
            break;
    }
}

// Returns whether the final collapse of blank pairs found one (a second one may then follow).
bool RewriteTextParagraph(const EngineContext& context, std::span<char> element,
                          ParagraphScratch& scratch, std::string& out, TagStartView starts) {
    const std::size_t start = out.size();
    WalkText& rest = scratch.rest;
    rest.Reset(element.data(), 0, element.size(), std::string_view::npos, starts);
    // Whether a blank run separates words is answered from the written part (a flag) and from
    // the last visible byte of the paragraph, found once.
    const std::size_t lastVisible =
        LastVisibleOffset({element.data(), element.size()}, rest.Starts());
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
        const ElementName name = ReadElementName({step.tag.data(), step.tag.size()});
        const bool closing = name.closing;
        if (TextPathLowersTag(context, name, {step.tag.data(), step.tag.size()}))
            LowerTagInPlace(step.tag);
        const bool restVisible = lastVisible != std::string::npos && lastVisible >= step.tagStart;
        if (IsSeparatorRun(before) && (!outVisible || !restVisible)) before = {};
        WriteTextRun(before, [&](std::string_view bytes) { out.append(bytes); });
        if (!outVisible && HasVisibleText(before)) outVisible = true;
        if (closing && (name.kind == ElementKind::B || name.kind == ElementKind::I))
            boldOrItalicEnds = true;
        // The walk goes to the element's end: a "</p>" inside it («<p>x</P>y</p>») ends nothing,
        // and stays only where it parts text from text.
        const bool ownEnd = step.tagStart + kParagraphEnd.size() >= element.size();
        if (closing && name.kind == ElementKind::P && !ownEnd && !restVisible) continue;
        const std::size_t written = out.size();
        AppendTextParagraphTag(context, name, step.tag, rest, out);
        // A tag that broke the line and that the paragraph loses leaves a blank between words,
        // so that the words on its two sides stay two.
        if (out.size() == written && outVisible && restVisible &&
            BrokeTheLine(name, {step.tag.data(), step.tag.size()})) {
            out.append(" ");
        }
    }
    if (boldOrItalicEnds) {
        RemoveAll(out, start, "</b><b>");
        RemoveAll(out, start, "</i><i>");
    }
    return CollapseBlankPairs(out, start);
}

// Where the element's tags begin: the map given, or one made of the element.
TagStartView StartsOf(std::span<char> element, TagStartView starts, ParagraphScratch& scratch) {
    if (starts.map != nullptr) return starts;
    scratch.starts.Scan(element.data(), 0, element.size());
    return {&scratch.starts, 0};
}

// Calls visit(tag) for every tag of text in order, as SplitCompleteTag cuts them one after the
// other: from a "<" that begins a tag (starts maps text) through the first ">" after it.
template <typename Visit>
void ForEachCompleteTag(std::string_view text, TagStartView starts, Visit visit) {
    for (std::size_t from = 0;;) {
        const std::size_t lt = starts.Next(from);
        if (lt == std::string_view::npos || lt >= text.size()) return;
        const std::size_t gt = FindByte(text, '>', lt);
        if (gt == std::string_view::npos) return;
        visit(text.substr(lt, gt + 1 - lt));
        from = gt + 1;
    }
}

// Every picture of the paragraph in order, with the link tags around them and the line breaks
// between them; the rest goes.
void RewriteImageParagraph(const EngineContext& context, std::string_view element,
                           TagStartView starts, std::string& tag, std::string& out) {
    const std::string_view content = element.substr(0, ParagraphEnd(element));
    if (!context.IsClean()) out.append("<p>");
    ForEachCompleteTag(content, starts, [&](std::string_view found) {
        const ElementName name = ReadElementName(found);
        if (IsImageTag(found)) {
            LowerTagInto(found, tag);
            RewriteImage(context, tag, out);
        } else if (name.kind == ElementKind::A) {
            LowerTagInto(found, tag);
            UnwrapClosingTag(tag);
            out.append(tag);
        } else if (name.kind == ElementKind::Br && !name.closing) {
            // Pictures set one under another stay so.
            LowerTagInto(found, tag);
            if (IsLineBreak(tag)) out.append("<br>");
        } else if (name.kind == ElementKind::Namespace && MayHoldBookmark(found)) {
            LowerTagInto(found, tag);
            AppendNamespaceBookmark(tag, out);
        }
    });
    if (!context.IsClean()) out.append("</p>");
}

// An empty paragraph goes (at Maximum it becomes a fixed empty one), but the bookmarks it holds
// stay, since links from elsewhere in the document lead to them, and so do its line breaks (Word
// writes an empty line as a paragraph of line breaks).
void RewriteEmptyParagraph(const EngineContext& context, std::string_view element,
                           TagStartView starts, std::string& tag, std::string& out) {
    if (context.IsMaximum()) out.append("<p>");
    ForEachCompleteTag(element, starts, [&](std::string_view found) {
        const ElementName name = ReadElementName(found);
        const bool anchor = name.kind == ElementKind::A && !name.closing;
        const bool lineBreak = name.kind == ElementKind::Br && !name.closing;
        if (name.kind == ElementKind::Namespace && MayHoldBookmark(found)) {
            LowerTagInto(found, tag);
            AppendNamespaceBookmark(tag, out);
        }
        if (!anchor && !lineBreak) return;
        LowerTagInto(found, tag);
        if (anchor && tag.find(" name=") != std::string::npos) out.append(tag).append("</a>");
        if (lineBreak && IsLineBreak(tag)) out.append("<br>");
    });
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

bool RewriteParagraph(const EngineContext& context, std::span<char> element,
                      ParagraphScratch& scratch, std::string& out, TagStartView starts) {
    const std::string_view text(element.data(), element.size());
    switch (ClassifyParagraph(text)) {
        case ParagraphKind::Text:
            return RewriteTextParagraph(context, element, scratch, out, starts);
        case ParagraphKind::Image:
            RewriteImageParagraph(context, text, StartsOf(element, starts, scratch), scratch.tag,
                                  out);
            break;
        case ParagraphKind::OnlyNbsp:
        case ParagraphKind::Empty:
            RewriteEmptyParagraph(context, text, StartsOf(element, starts, scratch), scratch.tag,
                                  out);
            break;
    }
    return true;
}

}  // namespace sapwick
