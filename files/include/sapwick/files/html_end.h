// The test that a text is an HTML file, made on its end: a file cut short, or no HTML at all,
// lacks the closing tag there.
#pragma once

#include <string_view>

namespace sapwick {

// "</html" (any case) within the last 31 bytes of the text as read.
bool LooksLikeHtml(std::string_view text);

}  // namespace sapwick
