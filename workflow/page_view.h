// Browse before a save: the optimized document beside the original as pages.
#pragma once

#include <cstddef>
#include <string_view>

#include "sapwick/workflow/commands.h"

namespace sapwick {

// What of a document the view draws at most: a longer one is cut before the tag this limit
// falls in (or at it), so that drawing it takes seconds, not minutes.
inline constexpr std::size_t kPageViewLimit = std::size_t{8} << 20;

// text, or its beginning as above.
std::string_view PageViewPart(std::string_view text);

// Reads the opened document again and shows it beside DocumentText, each headed by its size; a
// notice names it when it cannot be read now.
void ShowResultAsPage(Application& app);

}  // namespace sapwick
