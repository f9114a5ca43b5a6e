/*
 * Runs iconv over text that comes in pieces, through a fixed buffer. Convert keeps a character cut
 * at a piece's end in carry_ and puts it before the next piece; Finish, called after the last
 * piece, tells whether one was left over and resets iconv's state.
 */
#include "sapwick/files/charset_converter.h"

#include <cerrno>

namespace sapwick {

CharsetConverter::CharsetConverter(const std::string& to, const std::string& from)
    : handle_(iconv_open(to.c_str(), from.c_str())) {}

CharsetConverter::~CharsetConverter() {
    if (Usable()) iconv_close(handle_);
}

bool CharsetConverter::Usable() const {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's error value is (iconv_t)-1
    return handle_ != reinterpret_cast<iconv_t>(-1);
}

bool CharsetConverter::Convert(std::string_view piece, std::string& out) {
    if (!Usable()) return false;
    // A character cut at the end of the last piece is completed by the start of this one.
    std::string joined;
    std::string_view in = piece;
    if (!carry_.empty()) {
        joined = carry_;
        joined.append(piece);
        // The carried bytes were counted when they were put aside and are about to be counted
        // again. With a two-byte character split over two pieces, converted_ goes 1, 0, 2.
        converted_ -= carry_.size();
        carry_.clear();
        in = joined;
    }
    char buffer[65536];
    while (!in.empty()) {
        char* source = const_cast<char*>(in.data());
        std::size_t sourceLeft = in.size();
        char* target = buffer;
        std::size_t targetLeft = sizeof buffer;
        const std::size_t result = iconv(handle_, &source, &sourceLeft, &target, &targetLeft);
        // Saved at once, since the append below may allocate and change errno.
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        converted_ += in.size() - sourceLeft;
        in.remove_prefix(in.size() - sourceLeft);
        // E2BIG only means that buffer is full: the loop goes on with the input that is left.
        if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
        if (error == EINVAL) {  // the piece ends inside a character
            carry_.assign(in);
            converted_ += carry_.size();
            return true;
        }
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool CharsetConverter::Finish() {
    const bool whole = carry_.empty();
    // An unfinished character was never converted, so Converted() goes back to its first byte.
    if (!whole) converted_ -= carry_.size();
    carry_.clear();
    if (Usable()) iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    return whole;
}

}  // namespace sapwick
