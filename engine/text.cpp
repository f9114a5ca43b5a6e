#include "text.h"

#include "word_bits.h"

#include <bit>
#include <cstring>

namespace sapwick {

namespace {

// The toolkit's position of a 0-based offset, npos giving NotFound.
TextPosition PositionOf(std::size_t offset) {
    return offset == std::string_view::npos ? TextPosition::NotFound()
                                            : TextPosition(static_cast<std::int64_t>(offset) + 1);
}

// True when p lies past the last byte of text (whose position is its length).
bool PastTheEnd(std::string_view text, TextPosition p) {
    return p.Value() > static_cast<std::int64_t>(text.size());
}

// The 0-based offset of a position from 1 to the text's length.
std::size_t OffsetOf(TextPosition p) {
    return static_cast<std::size_t>(p.Value() - 1);
}

}  // namespace

TextPosition FindChar(std::string_view text, char c) {
    return PositionOf(text.find(c));
}

TextPosition FindText(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return PositionOf(text.size());
    return PositionOf(FindPattern(text, pattern));
}

std::string_view TailFrom(std::string_view text, TextPosition p) {
    if (p.Value() < 1) return text;
    if (PastTheEnd(text, p)) return {};
    return text.substr(OffsetOf(p));
}

std::string_view HeadBefore(std::string_view text, TextPosition p) {
    if (p.Value() <= 1) return {};
    if (PastTheEnd(text, p)) return text;
    return text.substr(0, OffsetOf(p));
}

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) {
        // An empty pattern does not match between bytes: the replacement is added once at the end,
        // and an empty text stays empty.
        if (!text.empty()) text.append(replacement);
        return;
    }
    std::size_t hit = FindPattern(text, pattern);
    if (hit == std::string::npos) return;
    // Same result as the general loop below, but without a second buffer.
    if (pattern == "  " && replacement == " ") {
        CollapseBlankPairs(text);
        return;
    }
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    while (hit != std::string::npos) {
        result.append(text, from, hit - from);
        result.append(replacement);
        // The search goes on behind the match in the old text, so a replacement that contains the
        // pattern is not replaced again.
        from = hit + pattern.size();
        hit = FindPattern(text, pattern, from);
    }
    result.append(text, from, std::string::npos);
    text.swap(result);
}

namespace {

// Lowers the sixteen bytes at block: those from "A" to "Z" gain 0x20 (bytes of 0x80 and above
// compare as negative and stay).
#if defined(__SSE2__)
void LowerBlock(char* block) {
    __m128i* const at = reinterpret_cast<__m128i*>(block);
    const __m128i bytes = _mm_loadu_si128(at);
    const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    _mm_storeu_si128(at, _mm_or_si128(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x20))));
}
#elif defined(__wasm_simd128__)
void LowerBlock(char* block) {
    const v128_t bytes = wasm_v128_load(block);
    const v128_t upper = wasm_v128_and(wasm_i8x16_gt(bytes, wasm_i8x16_splat('A' - 1)),
                                       wasm_i8x16_lt(bytes, wasm_i8x16_splat('Z' + 1)));
    wasm_v128_store(block, wasm_v128_or(bytes, wasm_v128_and(upper, wasm_i8x16_splat(0x20))));
}
#else
void LowerBlock(char* block) {
    for (int i = 0; i < 16; ++i)
        block[i] = AsciiLowerChar(block[i]);
}
#endif

}  // namespace

void AsciiLowerInPlace(char* data, std::size_t size) {
    if (size < 16) {
        for (std::size_t at = 0; at < size; ++at)
            data[at] = AsciiLowerChar(data[at]);
        return;
    }
    // Sixteen bytes at a time; the last block ends at the end, over bytes already lowered
    // (lowering them again changes nothing), so that no byte is left to a loop.
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16)
        LowerBlock(data + at);
    if (at < size) LowerBlock(data + size - 16);
}

std::string AsciiLower(std::string_view text) {
    std::string lowered(text);
    AsciiLowerInPlace(lowered.data(), lowered.size());
    return lowered;
}

bool TextEquals(std::string_view a, std::string_view b) {
    // Eight bytes at a time while they are equal and hold no NUL, then byte by byte until a
    // difference or the end of both, a NUL counting as the end: the engine compares declarations
    // that mostly part after a dozen bytes.
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    for (; i + 8 <= common; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        const bool holdsNul = ((x - 0x0101010101010101u) & ~x & 0x8080808080808080u) != 0;
        if (x != y || holdsNul) break;
    }
    for (; i < common; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == '\0') return true;
    }
    // One is where the other ends: equal where that is the end of both or a NUL.
    if (a.size() == b.size()) return true;
    return (a.size() > common ? a[common] : b[common]) == '\0';
}

std::string IntToText(std::int32_t n) {
    return std::to_string(n);
}

std::int32_t TextToInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;  // unsigned arithmetic gives the two's-complement wrap-around
    // Stops at the first byte that is no digit: "12px" gives 12, and a text that starts with a
    // blank or holds only a sign gives 0. Too many digits wrap, so "4294967295" gives -1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::size_t FindPattern(std::string_view text, std::string_view pattern, std::size_t from) {
    const std::size_t length = pattern.size();
    if (length == 0) return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < length || from > text.size() - length) return std::string_view::npos;
    const char* const data = text.data();
    const std::size_t lastStart = text.size() - length;
    if (length == 1) {
        const void* hit = std::memchr(data + from, pattern[0], lastStart - from + 1);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data)
                   : std::string_view::npos;
    }
    // Sixteen places at a time: the places where the pattern's first and last bytes stand (for
    // two bytes, its pair), and then the bytes between them. Most of the engine's patterns begin
    // with "<" or "</", which every tag or closing tag begins with, and end with a letter that
    // rarely stands that far behind one.
    const std::size_t last = length - 1;
    const auto matchesAt = [&](std::size_t at) {
        std::size_t k = 1;
        while (k < last && data[at + k] == pattern[k])
            ++k;
        return k >= last;
    };
    std::size_t at = from;
    for (; at + last + 16 <= text.size(); at += 16) {
        std::uint32_t candidates =
            BlockEquals(data + at, pattern[0]) & BlockEquals(data + at + last, pattern[last]);
        while (candidates != 0) {
            const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(candidates));
            if (matchesAt(place)) return place;
            candidates &= candidates - 1;
        }
    }
    for (; at <= lastStart; ++at) {
        if (data[at] == pattern[0] && data[at + last] == pattern[last] && matchesAt(at)) return at;
    }
    return std::string_view::npos;
}

std::int32_t TagBalance(std::string_view text) {
    const char* const data = text.data();
    std::int32_t balance = 0;
    std::size_t at = 0;
    for (; at + 17 <= text.size(); at += 16) {
        const std::uint32_t opens = BlockEquals(data + at, '<');
        if (opens == 0) continue;
        const std::uint32_t closings = opens & BlockEquals(data + at + 1, '/');
        balance += CountBits(opens) - CountBits(closings);
    }
    for (; at < text.size(); ++at) {
        if (data[at] == '<' && (at + 1 >= text.size() || data[at + 1] != '/')) ++balance;
    }
    return balance;
}

namespace {

// The first pair of blanks in data[from, size), or npos: sixteen places at a time where seventeen
// bytes can be read, without a search call (most runs between two tags are a few dozen bytes).
std::size_t FindBlankPair(const char* data, std::size_t from, std::size_t size) {
    for (; from + 17 <= size; from += 16) {
        const std::uint32_t pairs = BlockPairEquals(data + from, ' ', ' ');
        if (pairs != 0) return from + static_cast<std::size_t>(std::countr_zero(pairs));
    }
    for (; from + 1 < size; ++from) {
        if (data[from] == ' ' && data[from + 1] == ' ') return from;
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t CollapseBlankPairs(char* data, std::size_t size) {
    std::size_t pair = FindBlankPair(data, 0, size);
    if (pair == std::string::npos) return size;
    std::size_t write = pair;
    std::size_t read = pair;
    while (pair != std::string::npos) {
        std::memmove(data + write, data + read, pair - read);
        write += pair - read;
        data[write++] = ' ';
        read = pair + 2;
        pair = FindBlankPair(data, read, size);
    }
    std::memmove(data + write, data + read, size - read);
    return write + size - read;
}

bool CollapseBlankPairs(std::string& text, std::size_t from) {
    if (from >= text.size()) return false;
    const std::size_t size = text.size();
    text.resize(from + CollapseBlankPairs(text.data() + from, text.size() - from));
    return text.size() != size;
}

// The pattern must not be empty, since the loop advances by its length. A match that arises only
// from the removal stays: taking "ab" out of "aabb" leaves "ab".
void RemoveAll(std::string& text, std::size_t from, std::string_view pattern) {
    std::size_t hit = FindPattern(text, pattern, from);
    if (hit == std::string::npos) return;
    char* const data = text.data();
    std::size_t write = hit;
    std::size_t read = hit;
    while (hit != std::string::npos) {
        std::memmove(data + write, data + read, hit - read);
        write += hit - read;
        read = hit + pattern.size();
        hit = FindPattern(text, pattern, read);
    }
    std::memmove(data + write, data + read, text.size() - read);
    text.resize(write + text.size() - read);
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
    if (pattern.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < pattern.size() || from > text.size() - pattern.size()) {
        return std::string_view::npos;
    }
    const char lower = AsciiLowerChar(pattern[0]);
    const char upper = (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 32) : lower;
    const std::size_t last = text.size() - pattern.size();
    // The next place of each form of the first byte, each found once and kept until passed,
    // so that a form that is rare or absent is not searched for again at every step.
    const auto nextOf = [&](char c, std::size_t at) {
        const void* hit = std::memchr(text.data() + at, c, last - at + 1);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
                   : std::string_view::npos;
    };
    std::size_t nextLower = nextOf(lower, from);
    // When the first byte has no second form, as with "<", this stays npos and only one search
    // runs.
    std::size_t nextUpper = lower == upper ? std::string_view::npos : nextOf(upper, from);
    while (nextLower != std::string_view::npos || nextUpper != std::string_view::npos) {
        // npos is the largest value, so the smaller of the two is a real place as long as either
        // form is left.
        const std::size_t i = nextLower < nextUpper ? nextLower : nextUpper;
        std::size_t k = 1;
        while (k < pattern.size() && AsciiLowerChar(text[i + k]) == AsciiLowerChar(pattern[k]))
            ++k;
        if (k == pattern.size()) return i;
        // Only the form that was just tried is searched for again; the other place still lies
        // ahead and stays valid.
        if (i == nextLower) nextLower = i < last ? nextOf(lower, i + 1) : std::string_view::npos;
        if (i == nextUpper) nextUpper = i < last ? nextOf(upper, i + 1) : std::string_view::npos;
    }
    return std::string_view::npos;
}

}  // namespace sapwick
