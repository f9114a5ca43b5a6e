// The checks that Open makes of a document before it is optimized.
#pragma once

#include <string_view>

namespace sapwick {

// "</html" (any case) within the last 31 bytes of the text as read.
bool LooksLikeHtml(std::string_view text);

// "Microsoft Word" anywhere in the text (case counts).
bool LooksLikeWordDocument(std::string_view text);

}  // namespace sapwick
