// The line model, the one rule by which every document and the settings file become text and
// are written back. A line ends at CR (an LF right after it belongs to the break; a lone LF is an
// ordinary byte); a NUL at the start of a line ends the text, one inside a line ends that line;
// every line is written back followed by CR LF. What the C-string rule of a NUL would drop is
// looked at as well: a reader refuses a document that would lose text by it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sapwick {

// The line model for bytes that arrive in pieces: the text of each piece is appended to out, so
// that a file is read or written without a second copy of it in memory.
class LineModel {
  public:
    void Feed(std::string_view bytes, std::string& out);
    // Ends the last line; called once, after the last piece.
    void Finish(std::string& out);

    // True once a NUL byte opened a line: the text ended there, later bytes are dropped.
    bool Ended() const { return nulLine_ != 0; }
    // The line (counted from 1, lines as the model cuts them) that began with a NUL byte and so
    // ended the text; 0 when none did.
    std::uint64_t NulLine() const { return nulLine_; }
    // The line of the first NUL byte after which the model dropped text: a byte other than NUL,
    // blank, tab or line break, in the rest of its line or (a NUL that opened a line) in the rest
    // of the bytes. Lines are counted from 1 as an editor shows them (CR LF, CR and LF each end
    // one). 0 while nothing but such bytes was dropped; once it is set, later bytes change
    // nothing, so that a reader may stop there.
    std::uint64_t LostTextLine() const { return lostTextLine_; }

  private:
    // The bytes [begin, end) that the model drops: a line break among them counts, text is lost.
    void Drop(const char* begin, const char* end);
    std::uint64_t EditorLine() const { return line_ + loneLineFeeds_; }

    std::uint64_t line_ = 1;
    std::uint64_t nulLine_ = 0;
    std::uint64_t loneLineFeeds_ = 0;  // LFs not after a CR so far: each ends an editor's line
    std::uint64_t dropLine_ = 0;       // the editor's line of the NUL whose bytes are dropped
    std::uint64_t lostTextLine_ = 0;
    bool lineOpen_ = false;  // a byte of the current line was seen
    bool dropping_ = false;  // a NUL inside the line was seen: the rest up to its break goes
    bool afterCr_ = false;   // the last byte ended a line: an LF now belongs to that break
};

// The text the line model makes of bytes.
std::string ApplyLineModel(std::string_view bytes);

// The same text handed to write a piece at a time, so that a large document is written out
// without a second copy of it; stops at the first piece write refuses (returns false), and then
// returns false itself.
bool StreamLineModel(std::string_view bytes, const std::function<bool(std::string_view)>& write);

}  // namespace sapwick
