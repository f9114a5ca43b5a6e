// The inline style filter: a paragraph or span start tag rebuilt from its style attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "scan_text.h"

namespace sapwick {

// tag (lowered) becomes "<name style='...'>" with the properties that survive at the current
// level, "<p>" for a paragraph when none does, or "" for a span, whose matching closing tag
// then goes from rest.
void FilterInlineStyle(const EngineContext& context, std::string& tag, ScanText& rest,
                       std::string_view name);

// Whole points of a declaration: digits after the ":" up to a "." or "p", negative when a "-"
// is seen; the unit is not looked at ("margin-left:1.0in" gives 1).
std::int32_t ParsePoints(std::string_view declaration);

// Removes from rest the closing tag that matches a span whose start tag stood just in front
// of it (nested spans are counted); rest stays as it is when there is none.
void SkipSpanBlock(ScanText& rest);

}  // namespace sapwick
