#include "sapwick/files/line_model.h"

#include <algorithm>
#include <cstring>

namespace sapwick {

void LineModel::Drop(const char* begin, const char* end) {
    for (const char* p = begin; p < end && lostTextLine_ == 0; ++p) {
        if (*p == '\n') {
            ++loneLineFeeds_;
        } else if (*p != '\0' && *p != '\r' && *p != ' ' && *p != '\t') {
            lostTextLine_ = dropLine_;
        }
    }
}

void LineModel::Feed(std::string_view bytes, std::string& out) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    if (nulLine_ != 0) {
        Drop(data, data + size);
        return;
    }
    std::size_t at = 0;
    while (at < size) {
        if (afterCr_) {
            afterCr_ = false;
            if (data[at] == '\n') {
                ++at;
                continue;
            }
        }
        if (!lineOpen_) {
            if (data[at] == '\0') {
                nulLine_ = line_;
                dropLine_ = EditorLine();
                Drop(data + at + 1, data + size);
                return;
            }
            lineOpen_ = true;
        }
        // The rest of the line in this piece, up to its CR or the piece's end.
        const auto* cr = static_cast<const char*>(std::memchr(data + at, '\r', size - at));
        const std::size_t end = cr ? static_cast<std::size_t>(cr - data) : size;
        if (!dropping_) {
            const auto* nul = static_cast<const char*>(std::memchr(data + at, '\0', end - at));
            const std::size_t contentEnd = nul ? static_cast<std::size_t>(nul - data) : end;
            out.append(data + at, contentEnd - at);
            loneLineFeeds_ +=
                static_cast<std::uint64_t>(std::count(data + at, data + contentEnd, '\n'));
            if (nul) {
                dropping_ = true;
                dropLine_ = EditorLine();
                at = contentEnd + 1;
            }
        }
        if (dropping_) Drop(data + at, data + end);
        at = end;
        if (cr) {
            out.append("\r\n");
            ++at;
            ++line_;
            lineOpen_ = false;
            dropping_ = false;
            afterCr_ = true;
        }
    }
}

void LineModel::Finish(std::string& out) {
    if (lineOpen_ && nulLine_ == 0) out.append("\r\n");
    lineOpen_ = false;
}

std::string ApplyLineModel(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + 2);
    LineModel model;
    model.Feed(bytes, text);
    model.Finish(text);
    return text;
}

bool StreamLineModel(std::string_view bytes, const std::function<bool(std::string_view)>& write) {
    constexpr std::size_t kPiece = 1 << 20;
    LineModel model;
    // Kept by each thread from one document to the next, as a read keeps its chunk.
    thread_local std::string piece;
    for (std::size_t at = 0; at < bytes.size() && !model.Ended(); at += kPiece) {
        piece.clear();
        model.Feed(bytes.substr(at, kPiece), piece);
        if (!piece.empty() && !write(piece)) return false;
    }
    piece.clear();
    model.Finish(piece);
    return piece.empty() || write(piece);
}

}  // namespace sapwick
