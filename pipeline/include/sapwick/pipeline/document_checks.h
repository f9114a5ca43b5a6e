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

// A result of this program, known by the head the optimizer writes: its DOCTYPE line, "<html>"
// and "<head>", the title, its META line (naming any charset) and the style sheet it makes (or
// none), then the body. Whatever the text says (it may well name Microsoft Word), optimizing it
// again would drop its style sheet. Line breaks may be CR LF or LF.
bool LooksLikeOwnResult(std::string_view text);

}  // namespace sapwick
