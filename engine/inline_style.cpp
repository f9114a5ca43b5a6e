#include "inline_style.h"

#include <bit>
#include <cstring>

#include "scanner.h"
#include "text.h"
#include "word_bits.h"

namespace sapwick {

namespace {

// The part of the tag behind its first "'", through the next "'" (or to the end).
std::string_view StyleText(std::string_view tag) {
    const std::size_t open = FindByte(tag, '\'');
    const std::size_t close = FindByte(tag, '\'', open + 1);
    return close == std::string_view::npos ? tag.substr(open + 1)
                                           : tag.substr(open + 1, close - open);
}

// True when "style" stands anywhere in tag.
bool HasStyle(std::string_view tag) {
    for (std::size_t at = FindByte(tag, 's'); at != std::string_view::npos;
         at = FindByte(tag, 's', at + 1)) {
        if (tag.compare(at, 5, "style") == 0) return true;
    }
    return false;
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

// The properties the filter keeps, in the order it writes them.
enum Property { kFontSize, kFontFamily, kTextAlign, kColor, kMarginLeft, kTextIndent, kProperties };

// Where each property name first occurs in style, wherever that is (inside a longer name or a
// value too), as a search for each name would find it; npos where it does not. Six searches of
// the style would cost more than the rest of the tag's rebuilding: one walk over it, sixteen
// bytes at a time, finds the places where a name's first two bytes stand and looks there.
void FindFirstOccurrences(std::string_view style, std::size_t (&at)[kProperties]) {
    constexpr std::size_t npos = std::string_view::npos;
    static constexpr std::string_view kNames[kProperties] = {
        "font-size", "font-family", "text-align", "color", "margin-left", "text-indent"};
    // Word's style attributes are a few hundred bytes at most; a longer one is searched name by
    // name.
    constexpr std::size_t kLongest = 1024;
    if (style.size() > kLongest) {
        for (int property = 0; property < kProperties; ++property)
            at[property] = FindPattern(style, kNames[property]);
        return;
    }
    // A copy with zero bytes behind it, so that whole blocks can be read and no name runs past the
    // style's end.
    constexpr std::size_t kPadding = 32;
    char copy[kLongest + kPadding];
    std::memcpy(copy, style.data(), style.size());
    std::memset(copy + style.size(), 0, kPadding);
    for (std::size_t& place : at)
        place = npos;
    int left = kProperties;
    const auto take = [&](Property property, std::size_t i) {
        const std::string_view name = kNames[property];
        if (at[property] == npos && std::memcmp(copy + i, name.data(), name.size()) == 0) {
            at[property] = i;
            --left;
        }
    };
    for (std::size_t block = 0; block < style.size() && left > 0; block += 16) {
        const char* const bytes = copy + block;
        std::uint32_t starts = BlockPairEquals(bytes, 'f', 'o') | BlockPairEquals(bytes, 't', 'e') |
                               BlockPairEquals(bytes, 'c', 'o') | BlockPairEquals(bytes, 'm', 'a');
        for (; starts != 0; starts &= starts - 1) {
            const std::size_t i = block + static_cast<std::size_t>(std::countr_zero(starts));
            switch (copy[i]) {
                case 'f':
                    take(kFontSize, i);
                    take(kFontFamily, i);
                    break;
                case 't':
                    take(kTextAlign, i);
                    take(kTextIndent, i);
                    break;
                case 'c':
                    take(kColor, i);
                    break;
                default:
                    take(kMarginLeft, i);
                    break;
            }
        }
    }
}

// The declaration of a property that first occurs at at (MatchStyleProperty's reading): from the
// name up to the next ";", else "'", and empty when neither follows. false where its first
// occurrence is the tail of a hyphenated name: the property is absent then.
bool ReadDeclaration(std::string_view style, std::size_t at, std::string_view& declaration) {
    if (at > 0 && style[at - 1] == '-') return false;
    const std::string_view tail = style.substr(at);
    std::size_t end = FindByte(tail, ';');
    if (end == std::string_view::npos) end = FindByte(tail, '\'');
    declaration = end == std::string_view::npos ? std::string_view{} : tail.substr(0, end);
    return true;
}

}  // namespace

namespace {

// The filter itself, without the memo.
void RebuildStartTag(const EngineContext& context, std::string_view tag, WalkText& rest,
                     std::string_view name, std::string& out) {
    if (HasStyle(tag) && FindByte(tag, '\'') != std::string::npos) {
        const std::string_view style = StyleText(tag);
        std::size_t at[kProperties];
        FindFirstOccurrences(style, at);
        const ParagraphDefaults& defaults = context.defaults;
        // What each property is compared with; text-align and color with a blank, which no
        // declaration equals.
        const std::string_view defaultOf[kProperties] = {
            defaults.fontSize,   defaults.fontFamily, " ", " ",
            defaults.marginLeft, defaults.textIndent};
        const std::size_t start = out.size();
        if (name == "span") {
            out.append("<span style='");
        } else {
            out.append("<").append(name).append(" style='");
        }
        // In the order they are written; below Maximum only the fonts and the colour.
        for (int property = 0; property < kProperties; ++property) {
            const bool maximumOnly =
                property == kTextAlign || property == kMarginLeft || property == kTextIndent;
            if (at[property] == std::string_view::npos || (maximumOnly && !context.IsMaximum()))
                continue;
            std::string_view declaration;
            if (!ReadDeclaration(style, at[property], declaration) ||
                TextEquals(declaration, defaultOf[property]))
                continue;
            if (property == kMarginLeft) {
                AppendPoints(out, "margin-left", declaration);
            } else if (property == kTextIndent) {
                AppendPoints(out, "text-indent", declaration);
            } else {
                AppendDeclaration(out, declaration);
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

}  // namespace

void FilterInlineStyle(const EngineContext& context, std::string_view tag, WalkText& rest,
                       std::string_view name, std::string& out) {
    RebuildStartTag(context, tag, rest, name, out);
}

void FilterStartTag(const EngineContext& context, std::span<char> tag, WalkText& rest,
                    std::string_view name, std::string& out) {
    RebuildRemembered(context, tag, name, out, &rest, [&](std::string_view lowered) {
        RebuildStartTag(context, lowered, rest, name, out);
    });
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
