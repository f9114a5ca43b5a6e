// The inline style filter: a paragraph or span start tag rebuilt from its style attribute.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "tag_case.h"
#include "walk_text.h"

namespace sapwick {

// Appends to out the start tag that tag (lowered) becomes: "<name style='...'>" with the
// properties that survive at the current level, or "<p>" for a paragraph when none does. A span
// without them goes (nothing is appended), and so does its matching closing tag in rest.
void FilterInlineStyle(const EngineContext& context, std::string_view tag, WalkText& rest,
                       std::string_view name, std::string& out);

// FilterInlineStyle of tag, as it stands (not yet lowered): a start tag met again is looked up
// in what the filter made of the last ones it met, and tag is lowered in place where it is not.
void FilterStartTag(const EngineContext& context, std::span<char> tag, WalkText& rest,
                    std::string_view name, std::string& out);

// The memo of FilterStartTag for any rebuilding of a start tag from its text alone, under a name
// of its own: rebuild(lowered) appends to out what the tag becomes, and is called only for a tag
// that is not remembered, lowered in place first. Where it appended nothing, a remembered tag
// drops rest's closing span again.
template <typename Rebuild>
void RebuildRemembered(const EngineContext& context, std::span<char> tag, std::string_view name,
                       std::string& out, WalkText* rest, Rebuild rebuild) {
    StyleMemo& memo = context.scratch.styles;
    const std::string_view text(tag.data(), tag.size());
    if (const std::string* rebuilt = memo.Find(name, text)) {
        // The same tag gives the same start tag (the level and the defaults are the document's);
        // a span that went takes its closing tag along again.
        if (rebuilt->empty() && rest != nullptr) rest->DropClosingSpan();
        out.append(*rebuilt);
        return;
    }
    std::string& asItStood = context.scratch.memoKey;
    asItStood.assign(text);
    LowerTagInPlace(tag);
    const std::size_t start = out.size();
    rebuild(text);
    memo.Keep(name, asItStood, std::string_view(out).substr(start));
}

// Whole points of a declaration: digits after the ":" up to a "." or "p", negative when a "-"
// is seen; the unit is not looked at ("margin-left:1.0in" gives 1).
std::int32_t ParsePoints(std::string_view declaration);

}  // namespace sapwick
