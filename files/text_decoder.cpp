/*
 * Turns bytes that come in pieces into text, holding back the first two until they show whether a
 * UTF-16 byte order mark is there. Marked input is converted to UTF-8, other bytes go on
 * unchanged, and both end in the same line model.
 */
#include "sapwick/files/text_decoder.h"

#include <algorithm>

namespace sapwick {

bool TextDecoder::Feed(std::string_view piece, std::string& out) {
    if (!started_) {
        // With one byte held and a piece of five, min(5, 2 - 1) takes one and leaves four for
        // Pass.
        const std::size_t take = std::min(piece.size(), 2 - head_.size());
        head_.append(piece.substr(0, take));
        piece.remove_prefix(take);
        if (head_.size() < 2) return true;
        Start(out);
    }
    return Pass(piece, out);
}

bool TextDecoder::Finish(std::string& out) {
    if (!started_) Start(out);  // a file of one byte
    const bool whole = !utf16_ || utf16_->Finish();
    lines_.Finish(out);
    return whole;
}

std::uint64_t TextDecoder::FailedByte() const {
    // Counted from 1, past the two-byte mark: 4 converted bytes give 7. Needs utf16_, so ask only
    // after a failed decode.
    return 2 + utf16_->Converted() + 1;
}

void TextDecoder::Start(std::string& out) {
    started_ = true;
    if (head_ == "\xFF\xFE" || head_ == "\xFE\xFF") {
        utf16_ = std::make_unique<CharsetConverter>("UTF-8",
                                                    head_[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE");
    } else {
        // The result can be dropped: without a converter Pass returns true.
        Pass(head_, out);
    }
}

bool TextDecoder::Pass(std::string_view piece, std::string& out) {
    if (!utf16_) {
        if (bytes_) bytes_->append(piece);
        lines_.Feed(piece, out);
        return true;
    }
    decoded_.clear();
    const bool decoded = utf16_->Convert(piece, decoded_);
    if (bytes_) bytes_->append(decoded_);
    lines_.Feed(decoded_, out);
    return decoded;
}

DecodedText DecodeText(std::string_view bytes, std::string* keptBytes) {
    DecodedText result;
    TextDecoder decoder;
    decoder.KeepBytes(keptBytes);
    result.decoded = decoder.Feed(bytes, result.text) && decoder.Finish(result.text);
    if (!result.decoded) result.failedByte = decoder.FailedByte();
    result.nulLine = decoder.Lines().NulLine();
    result.lostTextLine = decoder.Lines().LostTextLine();
    result.fromUtf16 = decoder.FromUtf16();
    return result;
}

}  // namespace sapwick
