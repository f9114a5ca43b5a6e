// An optimized document written in UTF-8 instead of its own code page: the whole text converted
// from the charset it declares (windows-1251 when it declares none), and its META line naming
// utf-8. Picture references are part of the text, so they travel converted too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sapwick {

// Why a text could not be written in UTF-8.
struct Utf8Failure {
    std::string charset;       // the charset converted from, as the text declares it
    std::size_t position = 0;  // 1-based position of the first byte that is not text of it;
                               // 0 when no conversion from the charset is known
    unsigned char byte = 0;    // the byte at position
};

// Rewrites the optimized document text in UTF-8. A text that declares UTF-8 (or Word's
// "unicode") keeps its bytes, which are checked. On failure text is unchanged.
std::optional<Utf8Failure> ConvertResultToUtf8(std::string& text);

}  // namespace sapwick
