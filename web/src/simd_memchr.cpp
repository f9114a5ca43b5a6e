// memchr sixteen bytes at a time with WebAssembly's SIMD. The C library Emscripten links looks at
// one machine word at a time, and the engine's searches spend much of their time in it.
#include <wasm_simd128.h>

#include <bit>
#include <cstddef>
#include <cstdint>

extern "C" void* memchr(const void* source, int c, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(source);
    const auto wanted = static_cast<unsigned char>(c);
    // Up to an address of sixteen, so that no load crosses into a page past the end.
    while (size != 0 && (reinterpret_cast<std::uintptr_t>(at) & 15) != 0) {
        if (*at == wanted) return const_cast<unsigned char*>(at);
        ++at;
        --size;
    }
    const v128_t pattern = wasm_i8x16_splat(static_cast<char>(wanted));
    for (; size >= 16; at += 16, size -= 16) {
        const std::uint32_t mask = wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(at), pattern));
        if (mask != 0) return const_cast<unsigned char*>(at + std::countr_zero(mask));
    }
    for (; size != 0; ++at, --size) {
        if (*at == wanted) return const_cast<unsigned char*>(at);
    }
    return nullptr;
}
