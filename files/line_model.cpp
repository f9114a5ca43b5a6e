#include "sapwick/files/line_model.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sapwick {

namespace {

// A run of bytes that the model copies as they stand: no NUL in it, and every CR in it followed
// by its LF, so that its lines need no more than counting. Word writes nothing else.
struct PlainRun {
    std::size_t end = 0;
    std::uint64_t crs = 0;      // the line breaks in it
    std::uint64_t loneLfs = 0;  // its LFs not after a CR
};

#if defined(__SSE2__)
// The bits set in a mask of sixteen bytes: std::popcount is a library call where the machine
// has no instruction for it, and the baseline x86-64 has none.
int CountBits(std::uint32_t bits) {
#if defined(__POPCNT__)
    return std::popcount(bits);
#else
    bits -= (bits >> 1) & 0x55555555u;
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((bits * 0x01010101u) >> 24);
#endif
}
#endif

// The plain run that begins at at, where no CR stands right before it. Sixteen bytes at a time
// where the machine can compare them so: a line of a Word page is some seventy bytes, and three
// library searches a line (for its CR, a NUL and its LFs) cost more than its copy.
PlainRun PlainRunFrom(const char* data, std::size_t at, std::size_t size) {
    PlainRun run;
    std::size_t i = at;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    std::uint32_t crBefore = 0;  // a CR ended the last block: the LF that opens this one is its
    // The byte behind a block is read too, for a CR at its end.
    while (i + 16 < size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const auto crs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        const auto lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        const auto nuls = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nul)));
        const std::uint32_t lfAfter = (lfs >> 1) | (data[i + 16] == '\n' ? 0x8000u : 0u);
        if ((nuls | (crs & ~lfAfter)) != 0) break;
        run.crs += static_cast<std::uint64_t>(CountBits(crs));
        run.loneLfs += static_cast<std::uint64_t>(CountBits(lfs & ~((crs << 1) | crBefore)));
        crBefore = crs >> 15;
        i += 16;
    }
    // The LF of a CR that ended the last block belongs to it.
    if (crBefore != 0) ++i;
#endif
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\0') break;
        if (c == '\r') {
            if (i + 1 == size || data[i + 1] != '\n') break;
            ++run.crs;
            ++i;
        } else if (c == '\n') {
            ++run.loneLfs;
        }
    }
    run.end = i;
    return run;
}

}  // namespace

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
        if (!afterCr_ && !dropping_) {
            const PlainRun run = PlainRunFrom(data, at, size);
            if (run.end > at) {
                out.append(data + at, run.end - at);
                line_ += run.crs;
                loneLineFeeds_ += run.loneLfs;
                // A run that ends with its CR LF leaves no line open.
                lineOpen_ =
                    !(run.end - at >= 2 && data[run.end - 1] == '\n' && data[run.end - 2] == '\r');
                at = run.end;
                if (at == size) break;
            }
        }
        // The rest of a line that holds a NUL or ends with a lone CR, byte by byte as it comes.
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
