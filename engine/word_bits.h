// Eight bytes at a time: helpers for the searches and copies that run over every byte of a
// document.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sapwick {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// The high bit of every byte of x that is zero, and of no other byte.
inline std::uint64_t ZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The number of bytes whose high bit is set, in a mask of high bits only.
inline int CountHighBits(std::uint64_t mask) {
    return static_cast<int>(((mask >> 7) * kEveryByte) >> 56);
}

inline std::uint64_t Load8(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Sixteen bytes at a time where the machine has SSE2 (every x86-64 does): for each of the 16
// bytes at at, bit i of the result tells whether byte i equals c (and, for the pair, whether
// byte i + 1 equals next). Callers make sure that 16 (or 17) bytes can be read.
#if defined(__SSE2__)
inline constexpr bool kHasBlocks = true;
inline std::uint32_t BlockEquals(const char* at, char c) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
}
#else
inline constexpr bool kHasBlocks = false;
inline std::uint32_t BlockEquals(const char* at, char c) {
    std::uint32_t mask = 0;
    for (int i = 0; i < 16; ++i)
        mask |= static_cast<std::uint32_t>(at[i] == c) << i;
    return mask;
}
#endif

// Set bits of a 32-bit mask (without relying on a popcount instruction).
inline int CountBits(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

inline std::uint32_t BlockPairEquals(const char* at, char c, char next) {
    return BlockEquals(at, c) & BlockEquals(at + 1, next);
}

}  // namespace sapwick
