/*
 * Rebuilds paragraph and span start tags from a single-quoted style attribute. FilterInlineStyle
 * begins the new tag in out, asks MatchStyleProperty for one property after another in a fixed
 * order, and then either closes the tag or takes it back. Below Maximum only font size, font
 * family and color are considered. Margins and indents pass through ParsePoints and come out as
 * whole points.
 */
#include "inline_style.h"

#include "scanner.h"
#include "text.h"

namespace sapwick {

namespace {

// The part of the tag behind its first "'", through the next "'" (or to the end).
std::string_view StyleText(std::string_view tag) {
    const std::size_t open = tag.find('\'');
    const std::size_t close = tag.find('\'', open + 1);
    // The closing quote stays in the result because MatchStyleProperty ends a last declaration
    // without ";" there: "color:red'" yields "color:red".
    return close == std::string_view::npos ? tag.substr(open + 1)
                                           : tag.substr(open + 1, close - open);
}

void AppendDeclaration(std::string& out, std::string_view declaration) {
    out.append(declaration);
    out.push_back(';');
}

void AppendPoints(std::string& out, std::string_view property, std::string_view declaration) {
    const std::int32_t points = ParsePoints(declaration);
    // Fractions are cut off before this test, so "margin-left:0.5pt" counts as 0 and is dropped
    // too.
    if (points == 0) return;
    out.append(property).append(":").append(IntToText(points)).append("pt;");
}

}  // namespace

void FilterInlineStyle(const EngineContext& context, std::string_view tag, WalkText& rest,
                       std::string_view name, std::string& out) {
    if (FindText(tag, "style") >= 1 && tag.find('\'') != std::string::npos) {
        const std::string_view style = StyleText(tag);
        const ParagraphDefaults& defaults = context.defaults;
        const std::size_t start = out.size();
        out.append("<").append(name).append(" style='");
        std::string_view declaration;
        if (MatchStyleProperty(style, declaration, "font-size", defaults.fontSize) == 0) {
            AppendDeclaration(out, declaration);
        }
        if (MatchStyleProperty(style, declaration, "font-family", defaults.fontFamily) == 0) {
            AppendDeclaration(out, declaration);
        }
        if (context.IsMaximum() && MatchStyleProperty(style, declaration, "text-align", " ") == 0) {
            AppendDeclaration(out, declaration);
        }
        // A result of 0 means present and different from the default; " " matches no declaration,
        // so a color found is kept.
        if (MatchStyleProperty(style, declaration, "color", " ") == 0) {
            AppendDeclaration(out, declaration);
        }
        if (context.IsMaximum() &&
            MatchStyleProperty(style, declaration, "margin-left", defaults.marginLeft) == 0) {
            AppendPoints(out, "margin-left", declaration);
        }
        if (context.IsMaximum() &&
            MatchStyleProperty(style, declaration, "text-indent", defaults.textIndent) == 0) {
            AppendPoints(out, "text-indent", declaration);
        }
        // An unchanged start has 10 bytes for "p" and 13 for "span"; a lone ";" is not enough.
        if (out.size() - start > 14) {
            out.pop_back();
            out.append("'>");
            return;
        }
        // Nothing survived, so the tag begun at start is taken back before the fallback.
        out.resize(start);
    }
    if (name == "p") {
        out.append("<p>");
    } else {
        // The caller copies closing span tags as they are, so the one belonging to this dropped
        // start tag must leave rest as well.
        rest.DropClosingSpan();
    }
}

std::int32_t ParsePoints(std::string_view declaration) {
    // Reading starts behind the colon, or the hyphen in "margin-left" would make the value
    // negative. "margin-left:-35.4pt" gives -35.
    const std::size_t colon = declaration.find(':');
    const std::size_t start = colon == std::string_view::npos ? 0 : colon + 1;
    bool negative = false;
    std::string digits;
    for (std::size_t i = start; i < declaration.size(); ++i) {
        const char c = declaration[i];
        if (c == '-') negative = true;
        if (c >= '0' && c <= '9') digits.push_back(c);
        if (c == '.' || c == 'p') break;
    }
    if (digits.empty()) return 0;
    const std::int32_t value = TextToInt(digits);
    // Negating as unsigned avoids signed overflow for the lowest 32-bit value.
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
}

}  // namespace sapwick
