#include "text.h"

#include <array>
#include <cstring>

namespace sapwick {

namespace {

Position ToPosition(std::size_t offset) {
    return offset == std::string_view::npos ? -1 : static_cast<Position>(offset + 1);
}

// The case table of code page 1251: Latin capitals, the Cyrillic capitals 0xC0-0xDF and the
// other capitals of the code page (Ё, Ђ, Ѓ, Љ, Њ, Ќ, Ћ, Џ, Ў, Ј, Ґ, Є, Ї, І, Ѕ).
constexpr std::array<unsigned char, 256> MakeCp1251LowerTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDF; ++c)
        table[c] = static_cast<unsigned char>(c + 32);
    constexpr unsigned char pairs[][2] = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
        {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
        {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    for (const auto& pair : pairs)
        table[pair[0]] = pair[1];
    return table;
}

constexpr std::array<unsigned char, 256> kCp1251Lower = MakeCp1251LowerTable();

// The high bit of every byte of x that is zero, and of no other byte.
inline std::uint64_t ZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The number of bytes whose high bit is set in a mask of high bits only.
inline int CountHighBits(std::uint64_t mask) {
    return static_cast<int>(((mask >> 7) * 0x0101010101010101ULL) >> 56);
}

inline std::uint64_t Load8(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

}  // namespace

Position FindChar(std::string_view text, char c) {
    return ToPosition(text.find(c));
}

Position FindText(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return static_cast<Position>(text.size() + 1);
    return ToPosition(FindPattern(text, pattern));
}

std::string_view TailFrom(std::string_view text, Position p) {
    if (p < 1) return text;
    if (static_cast<std::size_t>(p) > text.size()) return {};
    return text.substr(static_cast<std::size_t>(p) - 1);
}

std::string_view HeadBefore(std::string_view text, Position p) {
    if (p <= 1) return {};
    if (static_cast<std::size_t>(p) > text.size()) return text;
    return text.substr(0, static_cast<std::size_t>(p) - 1);
}

void DropTail(std::string& text, Position n) {
    if (n <= 0) return;
    const std::size_t count = static_cast<std::size_t>(n);
    text.resize(count >= text.size() ? 0 : text.size() - count);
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

std::int32_t CountOf(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return 0;
    std::int32_t count = 0;
    for (std::size_t hit = FindPattern(text, pattern); hit != std::string_view::npos;
         hit = FindPattern(text, pattern, hit + pattern.size())) {
        ++count;
    }
    return count;
}

void AsciiLowerInPlace(char* data, std::size_t size) {
    // Eight bytes at a time: a byte below 0x80 from "A" to "Z" gains 0x20.
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = kEveryByte * 0x7F;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        const std::uint64_t word = Load8(data + at);
        const std::uint64_t low = word & kLow7;
        const std::uint64_t atLeastA = low + kEveryByte * (0x80 - 'A');
        const std::uint64_t aboveZ = low + kEveryByte * (0x80 - 'Z' - 1);
        const std::uint64_t upper = atLeastA & ~aboveZ & ~word & (kEveryByte * 0x80);
        const std::uint64_t lowered = word | (upper >> 2);
        std::memcpy(data + at, &lowered, sizeof lowered);
    }
    for (; at < size; ++at)
        data[at] = AsciiLowerChar(data[at]);
}

std::string AsciiLower(std::string_view text) {
    std::string lowered(text);
    AsciiLowerInPlace(lowered.data(), lowered.size());
    return lowered;
}

std::string LocaleLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(kCp1251Lower[static_cast<unsigned char>(c)]);
    return lowered;
}

bool TextEquals(std::string_view a, std::string_view b) {
    const auto untilNul = [](std::string_view s) { return s.substr(0, s.find('\0')); };
    return untilNul(a) == untilNul(b);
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
    // Eight places at a time: the places where the first two bytes of the pattern stand.
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
    const std::uint64_t first = kEveryByte * static_cast<unsigned char>(pattern[0]);
    const std::uint64_t second = kEveryByte * static_cast<unsigned char>(pattern[1]);
    std::size_t at = from;
    for (; at + 8 < text.size(); at += 8) {
        std::uint64_t candidates =
            ZeroBytes(Load8(data + at) ^ first) & ZeroBytes(Load8(data + at + 1) ^ second);
        while (candidates != 0) {
            const std::size_t place =
                at + static_cast<std::size_t>(__builtin_ctzll(candidates) / 8);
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
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
    constexpr std::uint64_t kLt = kEveryByte * '<';
    constexpr std::uint64_t kSlash = kEveryByte * '/';
    const char* const data = text.data();
    std::int32_t balance = 0;
    std::size_t at = 0;
    for (; at + 8 < text.size(); at += 8) {
        const std::uint64_t opens = ZeroBytes(Load8(data + at) ^ kLt);
        if (opens == 0) continue;
        const std::uint64_t closings = opens & ZeroBytes(Load8(data + at + 1) ^ kSlash);
        balance += CountHighBits(opens) - CountHighBits(closings);
    }
    for (; at < text.size(); ++at) {
        if (data[at] == '<' && (at + 1 >= text.size() || data[at + 1] != '/')) ++balance;
    }
    return balance;
}

void CollapseBlankPairs(std::string& text) {
    std::size_t pair = FindPattern(text, "  ");
    if (pair == std::string::npos) return;
    char* const data = text.data();
    std::size_t write = pair;
    std::size_t read = pair;
    while (pair != std::string::npos) {
        std::memmove(data + write, data + read, pair - read);
        write += pair - read;
        data[write++] = ' ';
        read = pair + 2;
        pair = FindPattern(text, "  ", read);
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
