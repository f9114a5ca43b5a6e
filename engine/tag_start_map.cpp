/*
 * Builds a bitmap of tag starts from raw bytes: Scan clears it, then goes by blocks of sixteen and
 * finishes byte by byte.
 */
#include "tag_start_map.h"

#include "sapwick/document_facts.h"
#include "word_bits.h"

namespace sapwick {

std::uint32_t BlockTagStarts(const char* at) {
    const std::uint32_t opens = BlockEquals(at, '<');
    if (opens == 0) return 0;
    // The byte after each: a letter in either case, or "/", "!" or "?".
    std::uint32_t starts = 0;
    for (std::uint32_t candidates = opens; candidates != 0; candidates &= candidates - 1) {
        const int i = std::countr_zero(candidates);
        const char next = at[i + 1];
        if (((next | 0x20) >= 'a' && (next | 0x20) <= 'z') || next == '/' || next == '!' ||
            next == '?') {
            starts |= std::uint32_t{1} << i;
        }
    }
    return starts;
}

void TagStartMap::Clear(std::size_t begin, std::size_t end) {
    begin_ = begin;
    end_ = end;
    // One word covers a partial last word, the other is spare for bits SetBlock spills over.
    words_.assign((end - begin) / 64 + 2, 0);
}

void TagStartMap::Scan(const char* data, std::size_t begin, std::size_t end) {
    Clear(begin, end);
    std::size_t at = begin;
    // A "<" in a block's last place is judged by the byte after it, hence 17.
    for (; at + 17 <= end; at += 16)
        SetBlock(at, BlockTagStarts(data + at));
    for (; at < end; ++at) {
        if (data[at] == '<' && BeginsTagAt(std::string_view(data + at, end - at), 0)) Set(at);
    }
}

void TagStartMap::Shorten(std::size_t end) {
    end_ = end;
    words_.resize((end - begin_) / 64 + 2);
    // The bits of the last word past the end go.
    const std::size_t used = (end - begin_) % 64;
    // With 70 bytes left, used is 6 and word 1 keeps its low six bits; 0 is handled apart, since
    // shifting by 64 is undefined.
    words_[(end - begin_) / 64] &= used == 0 ? 0 : ~std::uint64_t{0} >> (64 - used);
    words_[(end - begin_) / 64 + 1] = 0;
}

}  // namespace sapwick
