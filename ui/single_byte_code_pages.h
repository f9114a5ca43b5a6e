// The two Windows code pages Word documents are written in most: Cyrillic (1251) and Western
// (1252). Qt's own converters know neither, and the tables are small.
#pragma once

#include <QString>
#include <string_view>

namespace sapwick {

enum class SingleByteCodePage { Windows1251, Windows1252 };

// Every byte becomes one character; the few bytes a code page leaves undefined become the
// control character of the same number, as Windows decodes them.
QString DecodeSingleByte(std::string_view bytes, SingleByteCodePage codePage);

}  // namespace sapwick
