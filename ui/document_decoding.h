// Document bytes as text to show: the preview memo never shows raw bytes.
#pragma once

#include <QString>
#include <string_view>

namespace sapwick {

// Decodes bytes from the charset the document declares ("" for windows-1251). A charset Qt
// cannot decode is read as windows-1251, the code page the program writes.
QString DecodeDocumentBytes(std::string_view bytes, std::string_view charset);

}  // namespace sapwick
