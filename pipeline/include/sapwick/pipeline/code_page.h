// Document bytes and file names: a document holds its text in its own code page, while file
// names are native (UTF-8). A picture reference read from a document is converted before it names
// a file, and a folder name written into a document is converted back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sapwick {

// The charset the document's head declares, "" for windows-1251 or none.
std::string DocumentCharset(std::string_view text);

// True when iconv converts text of charset to UTF-8.
bool KnownCharset(std::string_view charset);

// Gives a document whose head declares no charset, and that does not begin with a UTF-8 byte
// order mark, the declaration of charset at the end of its head, so that it is optimized, checked
// and converted as text of charset; false when it declares one already or has no body.
bool DeclareCharset(std::string& text, std::string_view charset);

// Document bytes converted to UTF-8.
struct Utf8Conversion {
    std::string text;                     // the converted bytes, up to a failure
    bool knownCharset = true;             // false: iconv has no table for the charset
    std::optional<std::size_t> failedAt;  // 0-based offset of the first byte that is not text of
                                          // the charset (or starts a sequence cut off at the end)
};

// Converts bytes in charset ("" for windows-1251; Word's "unicode" and the UTF-16 labels name
// UTF-8 bytes, which are checked) to UTF-8.
Utf8Conversion DocumentToUtf8(std::string_view bytes, std::string_view charset);

// Document bytes as a native name; nullopt when they are not text of that charset.
std::optional<std::string> DocumentToNative(std::string_view bytes, std::string_view charset);

// Document bytes as UTF-8 text to show a person (the window's preview). It never fails: a byte
// the charset leaves undefined becomes the character of the same number, as Windows shows it,
// and a charset iconv does not know is read as windows-1251, the code page the program writes.
std::string DocumentToDisplayText(std::string_view bytes, std::string_view charset);

// A native name as document bytes. A character the charset lacks, and a quote that would end the
// attribute value it is written into, is written as %XX escapes of its UTF-8 bytes, which a
// browser turns back into the same file name.
std::string NativeToDocument(std::string_view name, std::string_view charset);

}  // namespace sapwick
