// Words of a document shown in a message: converted from the document's charset into the one
// the terminal reads (the locale's, UTF-8 when it names only ASCII), so that a check line of a
// windows-1251 page reads as text and not as stray bytes.
#pragma once

#include <string>
#include <string_view>

namespace sapwick::cli {

// bytes in charset ("" for windows-1251) as the terminal's text. A byte that is no text of the
// charset, and a control character, is shown as \xNN; text the terminal's charset cannot show
// stays UTF-8.
std::string TerminalText(std::string_view bytes, std::string_view charset);

}  // namespace sapwick::cli
