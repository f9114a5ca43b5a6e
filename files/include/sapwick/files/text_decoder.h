// The bytes of a document become its text by one rule, whether they come from a file in pieces or
// all at once from memory (the web module): a text that begins with a UTF-16 byte order mark is
// decoded to UTF-8 without the mark, then the line model cuts the lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sapwick/files/charset_converter.h"
#include "sapwick/files/line_model.h"

namespace sapwick {

// The decoding of bytes that may arrive in pieces.
class TextDecoder {
  public:
    // Appends the text of piece to out; false once the bytes after a mark are no UTF-16 text.
    bool Feed(std::string_view piece, std::string& out);
    // Ends the text; false when it ended inside a UTF-16 character.
    bool Finish(std::string& out);

    // The bytes after decoding, before the line model cuts anything, are appended to bytes too.
    void KeepBytes(std::string* bytes) { bytes_ = bytes; }

    const LineModel& Lines() const { return lines_; }
    bool FromUtf16() const { return utf16_ != nullptr; }
    // After a false Feed or Finish: the first byte that is no UTF-16 text, counted in bytes of
    // the file from 1.
    std::uint64_t FailedByte() const;

  private:
    void Start(std::string& out);
    bool Pass(std::string_view piece, std::string& out);

    std::string head_;  // the first two bytes, which tell a byte order mark
    bool started_ = false;
    std::unique_ptr<CharsetConverter> utf16_;
    std::string decoded_;
    std::string* bytes_ = nullptr;
    LineModel lines_;
};

// The text of a whole document's bytes.
struct DecodedText {
    std::string text;
    bool decoded = true;  // false: not UTF-16 text after its mark from failedByte on
    std::uint64_t failedByte = 0;
    std::uint64_t nulLine = 0;       // the line that began with a NUL byte and so ended the text
    std::uint64_t lostTextLine = 0;  // the line whose NUL byte cut text off (LineModel)
    bool fromUtf16 = false;
};

// keptBytes, when given, receives the bytes as decoded, before the line model.
DecodedText DecodeText(std::string_view bytes, std::string* keptBytes = nullptr);

}  // namespace sapwick
