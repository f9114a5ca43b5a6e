// The checks that Open makes of a document before it is optimized, and the one that tells a
// result of this program from a document still to be optimized.
#pragma once

#include <string_view>

namespace sapwick {

// "Microsoft Word" anywhere in the text (case counts).
bool LooksLikeWordDocument(std::string_view text);

// The DOCTYPE line the optimizer writes first, without its line break.
inline constexpr std::string_view kResultDoctype =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";

// A result of this program: it starts with the optimizer's DOCTYPE line and has no "Microsoft
// Word" in it. Optimizing it again would drop its style sheet.
bool LooksLikeOwnResult(std::string_view text);

}  // namespace sapwick
