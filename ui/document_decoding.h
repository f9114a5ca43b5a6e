// Document bytes as text to show: the preview memo never shows raw bytes.
#pragma once

#include <QString>
#include <string_view>

namespace sapwick {

// Decodes bytes from the charset the document declares ("" for windows-1251), with the
// conversion the workflow uses for file names. A byte the charset leaves undefined is shown as
// the character of its number; a charset that cannot be converted is read as windows-1251, the
// code page the program writes.
QString DecodeDocumentBytes(std::string_view bytes, std::string_view charset);

}  // namespace sapwick
