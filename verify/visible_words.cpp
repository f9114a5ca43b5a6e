#include "visible_words.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace sapwick::verify {

namespace {

// What each byte is between words: 0 part of a word, 1 white space, a NUL byte (which no browser
// shows, and which a document read as its file's bytes may hold) or the one-byte no-break space,
// 2 the lead byte of the UTF-8 one (a separator when A0 follows).
class Separators {
  public:
    explicit Separators(bool utf8) {
        for (const unsigned char c : {'\0', ' ', '\t', '\r', '\n', '\f', '\v'})
            kind_[c] = 1;
        kind_[utf8 ? 0xC2 : 0xA0] = utf8 ? 2 : 1;
    }

    // The length of the separator at p, or 0.
    std::size_t At(const char* p, const char* end) const {
        const unsigned char kind = kind_[static_cast<unsigned char>(*p)];
        return kind == 2 ? (p + 1 < end && p[1] == '\xA0' ? 2 : 0) : kind;
    }
    // True when the bytes from begin end with a separator at p.
    bool Before(const char* begin, const char* p) const {
        if (p == begin) return false;
        if (kind_[static_cast<unsigned char>(p[-1])] == 1) return true;
        return p - begin >= 2 && p[-1] == '\xA0' && kind_[static_cast<unsigned char>(p[-2])] == 2;
    }
    // True when p is the A0 of a UTF-8 no-break space that starts before it.
    bool Inside(const char* begin, const char* p, const char* end) const {
        return p > begin && p < end && *p == '\xA0' &&
               kind_[static_cast<unsigned char>(p[-1])] == 2;
    }
    const char* Skip(const char* p, const char* end) const {
        for (std::size_t width; p < end && (width = At(p, end)) > 0;)
            p += width;
        return p;
    }

  private:
    std::array<unsigned char, 256> kind_{};
};

// The number of bytes a and b have in common from their starts.
std::size_t CommonPrefix(const char* a, const char* b, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) break;
    }
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

}  // namespace

std::vector<std::string_view> SplitIntoWords(std::string_view text, bool utf8) {
    const Separators separators(utf8);
    const char* const end = text.data() + text.size();
    std::vector<std::string_view> words;
    words.reserve(text.size() / 8);
    const char* p = text.data();
    while ((p = separators.Skip(p, end)) < end) {
        const char* const start = p;
        while (p < end && separators.At(p, end) == 0)
            ++p;
        words.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    return words;
}

bool SameWords(std::string_view a, std::string_view b, bool utf8) {
    const Separators separators(utf8);
    const char* const aBegin = a.data();
    const char* const aEnd = aBegin + a.size();
    const char* const bBegin = b.data();
    const char* const bEnd = bBegin + b.size();
    const char* p = separators.Skip(aBegin, aEnd);
    const char* q = separators.Skip(bBegin, bEnd);
    while (true) {
        const std::size_t common = CommonPrefix(
            p, q, std::min(static_cast<std::size_t>(aEnd - p), static_cast<std::size_t>(bEnd - q)));
        p += common;
        q += common;
        if (p == aEnd && q == bEnd) return true;
        // The texts part. They still hold the same words where one side's separators run on
        // while the other's have ended (or both sides run on in different separators), never
        // where they part inside a word or inside a two-byte no-break space.
        if (separators.Inside(aBegin, p, aEnd) || separators.Inside(bBegin, q, bEnd)) return false;
        const bool atA = p == aEnd || separators.At(p, aEnd) > 0;
        const bool atB = q == bEnd || separators.At(q, bEnd) > 0;
        const bool boundaryA = atA || separators.Before(aBegin, p);
        const bool boundaryB = atB || separators.Before(bBegin, q);
        if (!(atA || atB) || !boundaryA || !boundaryB) return false;
        const char* const skippedA = separators.Skip(p, aEnd);
        const char* const skippedB = separators.Skip(q, bEnd);
        if (skippedA == p && skippedB == q) return false;  // one side ended, the other has a word
        p = skippedA;
        q = skippedB;
    }
}

}  // namespace sapwick::verify
