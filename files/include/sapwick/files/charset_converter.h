// Text converted from one charset into another by iconv, as it arrives in pieces.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace sapwick {

// An iconv conversion of a text that may arrive in pieces: a character cut between two pieces is
// put together again.
class CharsetConverter {
  public:
    CharsetConverter(const std::string& to, const std::string& from);
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter&) = delete;
    CharsetConverter& operator=(const CharsetConverter&) = delete;

    // False when the system knows no such conversion.
    bool Usable() const;
    // Appends the conversion of piece to out. False at a byte that starts no character of the
    // charset: out then ends with what came before it, and Converted() is its place.
    bool Convert(std::string_view piece, std::string& out);
    // True when the text did not end inside a character; the converter is then ready for another.
    bool Finish();
    // The input bytes converted so far, over every piece.
    std::uint64_t Converted() const { return converted_; }

  private:
    iconv_t handle_;
    std::string carry_;  // the start of a character cut at the end of the last piece
    std::uint64_t converted_ = 0;
};

}  // namespace sapwick
