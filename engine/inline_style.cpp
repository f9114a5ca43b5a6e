#include "inline_style.h"

#include <optional>

#include "scanner.h"
#include "text.h"

namespace sapwick {

namespace {

// The part of the tag behind its first "'", through the next "'" (or to the end).
std::string_view StyleText(std::string_view tag) {
    const std::size_t open = tag.find('\'');
    const std::size_t close = tag.find('\'', open + 1);
    return close == std::string_view::npos ? tag.substr(open + 1)
                                           : tag.substr(open + 1, close - open);
}

void AppendDeclaration(std::string& out, std::string_view declaration) {
    out.append(declaration);
    out.push_back(';');
}

void AppendPoints(std::string& out, std::string_view property, std::string_view declaration) {
    const std::int32_t points = ParsePoints(declaration);
    if (points == 0) return;
    out.append(property).append(":").append(IntToText(points)).append("pt;");
}

// The declaration of name when style declares it otherwise than defaultValue.
std::optional<std::string_view> ChangedDeclaration(std::string_view style, std::string_view name,
                                                   std::string_view defaultValue) {
    const StyleDeclaration found = MatchStyleProperty(style, name, defaultValue);
    if (found.match != StyleMatch::Different) return std::nullopt;
    return found.text;
}

}  // namespace

void FilterInlineStyle(const EngineContext& context, std::string_view tag, WalkText& rest,
                       std::string_view name, std::string& out) {
    if (tag.find("style") != std::string_view::npos && tag.find('\'') != std::string::npos) {
        const std::string_view style = StyleText(tag);
        const ParagraphDefaults& defaults = context.defaults;
        const std::size_t start = out.size();
        out.append("<").append(name).append(" style='");
        if (const auto size = ChangedDeclaration(style, "font-size", defaults.fontSize)) {
            AppendDeclaration(out, *size);
        }
        if (const auto family = ChangedDeclaration(style, "font-family", defaults.fontFamily)) {
            AppendDeclaration(out, *family);
        }
        if (context.IsMaximum()) {
            if (const auto align = ChangedDeclaration(style, "text-align", " ")) {
                AppendDeclaration(out, *align);
            }
        }
        if (const auto colour = ChangedDeclaration(style, "color", " ")) {
            AppendDeclaration(out, *colour);
        }
        if (context.IsMaximum()) {
            if (const auto margin = ChangedDeclaration(style, "margin-left", defaults.marginLeft)) {
                AppendPoints(out, "margin-left", *margin);
            }
            if (const auto indent = ChangedDeclaration(style, "text-indent", defaults.textIndent)) {
                AppendPoints(out, "text-indent", *indent);
            }
        }
        // An unchanged start has 10 bytes for "p" and 13 for "span"; a lone ";" is not enough.
        if (out.size() - start > 14) {
            out.pop_back();
            out.append("'>");
            return;
        }
        out.resize(start);
    }
    if (name == "p") {
        out.append("<p>");
    } else {
        rest.DropClosingSpan();
    }
}

std::int32_t ParsePoints(std::string_view declaration) {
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
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
}

}  // namespace sapwick
