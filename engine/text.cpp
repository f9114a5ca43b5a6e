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
        if (!text.empty()) text.append(replacement);
        return;
    }
    std::size_t hit = FindPattern(text, pattern);
    if (hit == std::string::npos) return;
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
        from = hit + pattern.size();
        hit = FindPattern(text, pattern, from);
    }
    result.append(text, from, std::string::npos);
    text.swap(result);
}

void AsciiLowerInPlace(char* data, std::size_t size) {
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the bytes from "A" to "Z" (bytes of 0x80 and above compare as
    // negative and stay) gain 0x20.
    const __m128i beforeA = _mm_set1_epi8('A' - 1);
    const __m128i afterZ = _mm_set1_epi8('Z' + 1);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; at + 16 <= size; at += 16) {
        __m128i* const block = reinterpret_cast<__m128i*>(data + at);
        const __m128i bytes = _mm_loadu_si128(block);
        const __m128i upper =
            _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeA), _mm_cmplt_epi8(bytes, afterZ));
        _mm_storeu_si128(block, _mm_or_si128(bytes, _mm_and_si128(upper, caseBit)));
    }
#endif
    for (; at < size; ++at)
        data[at] = AsciiLowerChar(data[at]);
}

std::string AsciiLower(std::string_view text) {
    std::string lowered(text);
    AsciiLowerInPlace(lowered.data(), lowered.size());
    return lowered;
}

bool TextEquals(std::string_view a, std::string_view b) {
    // Byte by byte until a difference or the end of both, a NUL counting as the end.
    for (std::size_t i = 0;; ++i) {
        const char x = i < a.size() ? a[i] : '\0';
        const char y = i < b.size() ? b[i] : '\0';
        if (x != y) return false;
        if (x == '\0') return true;
    }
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
    const auto matchesAt = [&](std::size_t at) {
        std::size_t k = 2;
        while (k < length && data[at + k] == pattern[k])
            ++k;
        return k == length;
    };
    // Sixteen places at a time: the places where the first two bytes of the pattern stand.
    std::size_t at = from;
    for (; at + 17 <= text.size(); at += 16) {
        std::uint32_t candidates = BlockPairEquals(data + at, pattern[0], pattern[1]);
        while (candidates != 0) {
            const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(candidates));
            if (place > lastStart) return std::string_view::npos;
            if (matchesAt(place)) return place;
            candidates &= candidates - 1;
        }
    }
    for (; at <= lastStart; ++at) {
        if (data[at] == pattern[0] && data[at + 1] == pattern[1] && matchesAt(at)) return at;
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
        balance += std::popcount(opens) - std::popcount(closings);
    }
    for (; at < text.size(); ++at) {
        if (data[at] == '<' && (at + 1 >= text.size() || data[at + 1] != '/')) ++balance;
    }
    return balance;
}

std::size_t CollapseBlankPairs(char* data, std::size_t size) {
    const std::string_view text(data, size);
    // Most runs between two tags are a few bytes long: looked through without a search call.
    std::size_t pair = 0;
    if (size < 32) {
        while (pair + 1 < size && !(data[pair] == ' ' && data[pair + 1] == ' '))
            ++pair;
        if (pair + 1 >= size) return size;
    } else {
        pair = FindPattern(text, "  ");
    }
    if (pair == std::string::npos) return size;
    std::size_t write = pair;
    std::size_t read = pair;
    while (pair != std::string::npos) {
        std::memmove(data + write, data + read, pair - read);
        write += pair - read;
        data[write++] = ' ';
        read = pair + 2;
        pair = FindPattern(text, "  ", read);
    }
    std::memmove(data + write, data + read, size - read);
    return write + size - read;
}

void CollapseBlankPairs(std::string& text, std::size_t from) {
    if (from >= text.size()) return;
    text.resize(from + CollapseBlankPairs(text.data() + from, text.size() - from));
}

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
    std::size_t nextUpper = lower == upper ? std::string_view::npos : nextOf(upper, from);
    while (nextLower != std::string_view::npos || nextUpper != std::string_view::npos) {
        const std::size_t i = nextLower < nextUpper ? nextLower : nextUpper;
        std::size_t k = 1;
        while (k < pattern.size() && AsciiLowerChar(text[i + k]) == AsciiLowerChar(pattern[k]))
            ++k;
        if (k == pattern.size()) return i;
        if (i == nextLower) nextLower = i < last ? nextOf(lower, i + 1) : std::string_view::npos;
        if (i == nextUpper) nextUpper = i < last ? nextOf(upper, i + 1) : std::string_view::npos;
    }
    return std::string_view::npos;
}

}  // namespace sapwick
