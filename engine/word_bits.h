// Sixteen bytes at a time: the helpers of the searches and copies that run over every byte of a
// document.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace sapwick {

// For each of the 16 bytes at at, bit i of the result tells whether byte i equals c. Every
// x86-64 machine has SSE2, and WebAssembly built for the browsers has its SIMD; elsewhere a plain
// loop gives the same mask. Callers make sure that 16 bytes can be read.
#if defined(__SSE2__)
inline std::uint32_t BlockEquals(const char* at, char c) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
}
#elif defined(__wasm_simd128__)
inline std::uint32_t BlockEquals(const char* at, char c) {
    const v128_t block = wasm_v128_load(at);
    return wasm_i8x16_bitmask(wasm_i8x16_eq(block, wasm_i8x16_splat(c)));
}
#else
inline std::uint32_t BlockEquals(const char* at, char c) {
    std::uint32_t mask = 0;
    for (int i = 0; i < 16; ++i)
        mask |= static_cast<std::uint32_t>(at[i] == c) << i;
    return mask;
}
#endif

// Copies the 16 bytes at from to to, with every byte equal to a or b written as a blank.
#if defined(__SSE2__)
inline void CopyBlockBlanking(const char* from, char* to, char a, char b) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(a)),
                                      _mm_cmpeq_epi8(block, _mm_set1_epi8(b)));
    const __m128i blanked =
        _mm_or_si128(_mm_andnot_si128(hits, block), _mm_and_si128(hits, _mm_set1_epi8(' ')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), blanked);
}
#elif defined(__wasm_simd128__)
inline void CopyBlockBlanking(const char* from, char* to, char a, char b) {
    const v128_t block = wasm_v128_load(from);
    const v128_t hits = wasm_v128_or(wasm_i8x16_eq(block, wasm_i8x16_splat(a)),
                                     wasm_i8x16_eq(block, wasm_i8x16_splat(b)));
    wasm_v128_store(to, wasm_v128_bitselect(wasm_i8x16_splat(' '), block, hits));
}
#else
inline void CopyBlockBlanking(const char* from, char* to, char a, char b) {
    char block[16];
    for (int i = 0; i < 16; ++i)
        block[i] = from[i] == a || from[i] == b ? ' ' : from[i];
    for (int i = 0; i < 16; ++i)
        to[i] = block[i];
}
#endif

// The places where c stands followed by next (17 bytes are read).
inline std::uint32_t BlockPairEquals(const char* at, char c, char next) {
    return BlockEquals(at, c) & BlockEquals(at + 1, next);
}

// The bits set in a mask. x86-64 without POPCNT (the baseline the program is built for) has no
// instruction for it, and the library call that std::popcount becomes there costs more than
// these few operations.
inline int CountBits(std::uint32_t mask) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    mask = mask - ((mask >> 1) & 0x55555555u);
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    return static_cast<int>((((mask + (mask >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
#else
    return std::popcount(mask);
#endif
}

// The first byte equal to c in data[from, end), or npos. Inline and sixteen bytes at a time: most
// searches of the walks end within a few dozen bytes, where a library call costs more than the
// search.
inline std::size_t FindByteIn(const char* data, std::size_t from, std::size_t end, char c) {
    for (; from + 16 <= end; from += 16) {
        const std::uint32_t hits = BlockEquals(data + from, c);
        if (hits != 0) return from + static_cast<std::size_t>(std::countr_zero(hits));
    }
    for (; from < end; ++from) {
        if (data[from] == c) return from;
    }
    return std::string_view::npos;
}

// The last byte equal to c in data[from, end), or npos; sixteen bytes at a time from the end.
inline std::size_t FindLastByteIn(const char* data, std::size_t from, std::size_t end, char c) {
    for (; end >= from + 16; end -= 16) {
        const std::uint32_t hits = BlockEquals(data + end - 16, c);
        if (hits != 0) return end - 1 - static_cast<std::size_t>(std::countl_zero(hits) - 16);
    }
    for (; end > from; --end) {
        if (data[end - 1] == c) return end - 1;
    }
    return std::string_view::npos;
}

// The first c in text at or after from, or npos: std::string_view::find, inline.
inline std::size_t FindByte(std::string_view text, char c, std::size_t from = 0) {
    return FindByteIn(text.data(), from, text.size(), c);
}

}  // namespace sapwick
