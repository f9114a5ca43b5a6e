// Sixteen bytes at a time: the helpers of the searches and copies that run over every byte of a
// document.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace sapwick {

// For each of the 16 bytes at at, bit i of the result tells whether byte i equals c. Every
// x86-64 machine has SSE2, and WebAssembly built for the browsers has its SIMD; elsewhere a plain
// loop gives the same mask. Callers make sure that 16
// bytes can be read.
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

// The places where c stands followed by next (17 bytes are read).
inline std::uint32_t BlockPairEquals(const char* at, char c, char next) {
    return BlockEquals(at, c) & BlockEquals(at + 1, next);
}

}  // namespace sapwick
