// The inline style filter: a paragraph or span start tag rebuilt from its style attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "walk_text.h"

namespace sapwick::unfused {

// Appends to out the start tag that tag (lowered) becomes: "<name style='...'>" with the
// properties that survive at the current level, or "<p>" for a paragraph when none does. A span
// without them goes (nothing is appended), and so does its matching closing tag in rest.
void FilterInlineStyle(const EngineContext& context, std::string_view tag, WalkText& rest,
                       std::string_view name, std::string& out);

// Whole points of a declaration: digits after the ":" up to a "." or "p", negative when a "-"
// is seen; the unit is not looked at ("margin-left:1.0in" gives 1).
std::int32_t ParsePoints(std::string_view declaration);

}  // namespace sapwick::unfused
