#include "head.h"

#include <algorithm>

#include "scanner.h"
#include "text.h"

namespace sapwick {

namespace {

constexpr std::string_view kDoctype =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
constexpr std::string_view kCodePageMeta =
    "<META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n";

std::string_view ValueOrDefault(std::string_view declaration, std::string_view fallback) {
    return declaration.empty() ? fallback : declaration;
}

// The declarations of the first rule block after the first "p.MsoNormal".
std::string_view RuleText(std::string_view head, std::size_t ruleStart) {
    // A missing brace is tolerated: without "{" the text starts at the selector, without "}" it
    // runs to the end of the head. The opening brace is cut off first, so that the search for "}"
    // starts inside the block. "p.MsoNormal, li.MsoNormal {margin:0cm;}" gives "margin:0cm;".
    std::string_view rule = head.substr(ruleStart);
    const std::size_t open = rule.find('{');
    if (open != std::string_view::npos) rule = rule.substr(open + 1);
    const std::size_t close = rule.find('}');
    if (close != std::string_view::npos) rule = rule.substr(0, close);
    return rule;
}

constexpr std::string_view kStyleStart = "<STYLE TYPE=\"text/css\">";

// The style element this program wrote into a result: its STYLE line, then its "p {" or
// "p,li {" rule, through its "</style>"; "" when the head holds none.
std::string_view OwnStyleElement(std::string_view head) {
    for (std::size_t at = head.find(kStyleStart); at != std::string_view::npos;
         at = head.find(kStyleStart, at + 1)) {
        std::string_view rule = head.substr(at + kStyleStart.size());
        if (rule.starts_with("\r\n")) {
            rule.remove_prefix(2);
        } else if (rule.starts_with('\n')) {
            rule.remove_prefix(1);
        } else {
            continue;
        }
        if (!rule.starts_with("p {") && !rule.starts_with("p,li {")) continue;
        const std::size_t close = FindIgnoringCase(head, "</style>", at);
        if (close != std::string_view::npos) return head.substr(at, close + 8 - at);
    }
    return {};
}

void AppendStyleBlock(EngineContext& context, std::string_view head, std::string& out) {
    const std::size_t ruleStart = head.find("p.MsoNormal");
    if (ruleStart == std::string_view::npos) {
        // A result optimized again keeps its style sheet as it stands; otherwise there is no
        // style sheet, nor a closing head tag. The paragraph defaults stay empty either way.
        const std::string_view own = OwnStyleElement(head);
        if (!own.empty()) out.append(own).append("\r\n</head>\r\n");
        return;
    }
    const std::string_view rule = RuleText(head, ruleStart);
    ParagraphDefaults& defaults = context.defaults;
    defaults.fontSize = ValueOrDefault(StyleProperty(rule, "font-size"), "font-size:12.0pt");
    defaults.fontFamily = ValueOrDefault(StyleProperty(rule, "font-family"), "font-family:Arial");
    defaults.marginLeft = StyleProperty(rule, "margin-left");
    defaults.textIndent = StyleProperty(rule, "text-indent");

    out.append(kStyleStart).append("\r\n");
    out.append(head.find("li.MsoNormal") != std::string_view::npos ? "p,li {" : "p {");
    std::string cleaned(rule);
    ReplaceAll(cleaned, "\r\n", " ");
    ReplaceAll(cleaned, "\n", " ");  // files with Unix line ends
    ReplaceAll(cleaned, "  ", " ");
    ReplaceAll(cleaned, " \t", "");
    switch (context.level) {
        case FormattingLevel::Maximum:
            out.append(cleaned).append("}\r\n");
            out.append("td {vertical-align:top}\r\n");
            break;
        case FormattingLevel::Approximate:
            out.append(defaults.fontSize).append(";").append(defaults.fontFamily).append(";");
            out.append(defaults.marginLeft).append(";").append(defaults.textIndent).append("}\r\n");
            break;
        case FormattingLevel::Clean:
            out.append(defaults.fontSize).append(";").append(defaults.fontFamily).append("}\r\n");
            break;
    }
    out.append("</style>\r\n</head>\r\n");
}

}  // namespace

std::size_t BodyStart(std::string_view text) {
    // A mixed spelling such as "<Body" matches neither search and gives npos.
    const std::size_t body = text.find("<body");
    return body == std::string_view::npos ? text.find("<BODY") : body;
}

std::string DeclaredCharset(std::string_view head) {
    constexpr std::string_view kCharset = "charset=";
    for (std::size_t at = FindIgnoringCase(head, kCharset); at != std::string_view::npos;
         at = FindIgnoringCase(head, kCharset, at + kCharset.size())) {
        // As HTML reads it: blanks and tabs, then one opening quote, may stand before the value
        // (<meta charset= "UTF-8">).
        std::string_view value = head.substr(at + kCharset.size());
        value.remove_prefix(std::min(value.size(), value.find_first_not_of(" \t")));
        if (value.starts_with('"') || value.starts_with('\'')) value.remove_prefix(1);
        value = value.substr(0, value.find_first_of("\"' ;>\t\r\n"));
        if (!value.empty()) return std::string(value);
    }
    return {};
}

std::string EffectiveCharset(std::string_view head) {
    std::string charset = DeclaredCharset(head);
    const std::string lowered = AsciiLower(charset);
    // Word's "Unicode" files reach the engine converted to UTF-8; a UTF-8 byte order mark is
    // believed over whatever the head declares.
    const bool utf16Label = lowered == "unicode" || lowered == "utf-16" || lowered == "utf-16le" ||
                            lowered == "utf-16be" || lowered == "ucs-2";
    const bool byteOrderMark = head.starts_with("\xEF\xBB\xBF");
    // Comes before the windows-1251 test, so that a head with the byte order mark that declares
    // windows-1251 gives "utf-8" and not "". A declared "UTF-8" keeps its own spelling, since
    // lowered serves the comparisons alone.
    if (utf16Label || (byteOrderMark && lowered != "utf-8")) return "utf-8";
    if (lowered == "windows-1251") return {};
    return charset;
}

std::string RebuildHead(EngineContext& context, std::string_view head) {
    context.charset = EffectiveCharset(head);
    // In UTF-8 the byte A0 is part of letters: the no-break space is C2 A0 there.
    context.utf8 = AsciiLower(context.charset) == "utf-8";

    std::string out(kDoctype);
    out.append("<html>\r\n<head>\r\n");
    out.append(ElementContent(head, "title")).append("\r\n");
    if (context.charset.empty()) {
        out.append(kCodePageMeta);
    } else {
        out.append("<META http-equiv=Content-Type content=\"text/html; charset=")
            .append(context.charset)
            .append("\">\r\n");
    }
    AppendStyleBlock(context, head, out);
    return out;
}

std::string BodyStartLine(std::string_view bodyTag) {
    const std::string_view background = TagAttributeToken(bodyTag, "background");
    const std::string_view bgcolor = TagAttributeToken(bodyTag, "bgcolor");
    std::string line = "<body";
    if (!bgcolor.empty()) line.append(" ").append(bgcolor);
    if (!background.empty()) line.append(" ").append(background);
    return line.append(">\r\n");
}

}  // namespace sapwick
