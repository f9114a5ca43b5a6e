// Where the tags of a text begin: a bit for every byte of a range of a buffer, set where a "<"
// begins a tag as HTML says (BeginsTagAt). The scan that reads the range anyway (the chunk copy,
// or a paragraph's own scan) sets the bits once; every walk and search over the range then goes
// from tag to tag through them, instead of searching the bytes again for each question it asks
// (where the next tag is, where the paragraph ends, where a block begins).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sapwick {

class TagStartMap {
  public:
    // An empty map of data[begin, end), whose bits the caller sets.
    void Clear(std::size_t begin, std::size_t end);
    // A map of data[begin, end), read from its bytes.
    void Scan(const char* data, std::size_t begin, std::size_t end);

    // Sets the bits of the sixteen bytes at at (bit i for byte at + i).
    void SetBlock(std::size_t at, std::uint32_t bits) {
        const std::size_t bit = at - begin_;
        const std::uint64_t wide = bits;
        words_[bit / 64] |= wide << (bit % 64);
        if (bit % 64 > 48) words_[bit / 64 + 1] |= wide >> (64 - bit % 64);
    }
    void Set(std::size_t at) {
        words_[(at - begin_) / 64] |= std::uint64_t{1} << ((at - begin_) % 64);
    }
    // Ends the map at end (before the end it was cleared with): what lies behind is no part of it.
    void Shorten(std::size_t end);

    std::size_t Begin() const { return begin_; }
    std::size_t End() const { return end_; }

    // The first tag start at or after from, or npos.
    std::size_t Next(std::size_t from) const {
        if (from < begin_) from = begin_;
        if (from >= end_) return std::string_view::npos;
        std::size_t word = (from - begin_) / 64;
        std::uint64_t bits = words_[word] & (~std::uint64_t{0} << ((from - begin_) % 64));
        while (bits == 0) {
            if (++word >= words_.size()) return std::string_view::npos;
            bits = words_[word];
        }
        const std::size_t at =
            begin_ + word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        return at < end_ ? at : std::string_view::npos;
    }

    // The last tag start before before, or npos.
    std::size_t Previous(std::size_t before) const {
        if (before > end_) before = end_;
        if (before <= begin_) return std::string_view::npos;
        std::size_t word = (before - begin_ - 1) / 64;
        const std::size_t used = (before - begin_ - 1) % 64 + 1;
        std::uint64_t bits = words_[word] & (~std::uint64_t{0} >> (64 - used));
        while (bits == 0) {
            if (word == 0) return std::string_view::npos;
            bits = words_[--word];
        }
        return begin_ + word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
    }

    // The first tag start at or after from where holds(at) is true, or npos: the bits are gone
    // through a word at a time.
    template <typename Holds>
    std::size_t FindWhere(std::size_t from, Holds holds) const {
        if (from < begin_) from = begin_;
        if (from >= end_) return std::string_view::npos;
        std::size_t word = (from - begin_) / 64;
        std::uint64_t bits = words_[word] & (~std::uint64_t{0} << ((from - begin_) % 64));
        while (true) {
            for (; bits != 0; bits &= bits - 1) {
                const std::size_t at =
                    begin_ + word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                if (at >= end_) return std::string_view::npos;
                if (holds(at)) return at;
            }
            if (++word >= words_.size()) return std::string_view::npos;
            bits = words_[word];
        }
    }

  private:
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::vector<std::uint64_t> words_;  // one more than the range needs, for SetBlock
};

// A map read from another origin: offset p of the view is offset p + shift of the map. A text cut
// out of a mapped buffer where it stood (a paragraph out of its chunk) is read through the map
// of the buffer. A view of no map is none.
struct TagStartView {
    const TagStartMap* map = nullptr;
    std::size_t shift = 0;

    // The first tag start at or after from, or npos.
    std::size_t Next(std::size_t from) const {
        const std::size_t at = map->Next(from + shift);
        return at == std::string_view::npos ? at : at - shift;
    }
    // The last tag start before before, or npos.
    std::size_t Previous(std::size_t before) const {
        const std::size_t at = map->Previous(before + shift);
        return at == std::string_view::npos || at < shift ? std::string_view::npos : at - shift;
    }
    template <typename Holds>
    std::size_t FindWhere(std::size_t from, Holds holds) const {
        const std::size_t at =
            map->FindWhere(from + shift, [&](std::size_t mapped) { return holds(mapped - shift); });
        return at == std::string_view::npos ? at : at - shift;
    }
};

// True when the tag whose "<" stands at lt may be one a paragraph stops at or in front of: a
// closing tag of "p" or "td", or a start or closing tag of a table or another block, in any case
// (the name's first bytes are looked at; the searches look at the whole tag). available counts
// the bytes from lt on that may be read; where the name is cut short the tag may be one.
inline bool MayEndParagraphAt(const char* lt, std::size_t available) {
    if (available < 4) return true;
    const auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    const bool closing = lt[1] == '/';
    const char first = lower(lt[closing ? 2 : 1]);
    const char second = lower(lt[closing ? 3 : 2]);
    if (closing && first == 'p') return true;
    switch (first) {
        case 't':
            return second == 'a' || (closing && second == 'd');
        case 'c':
            return second == 'e';
        case 'd':
            return second == 'i' || second == 'l';
        case 'b':
            return second == 'l';
        case 'h':
            return second >= '1' && second <= '6';
        case 'u':
        case 'o':
            return second == 'l';
        case 'l':
            return second == 'i';
        default:
            return false;
    }
}

// For the sixteen "<" candidates at at: bit i is set where at[i] is "<" and at[i + 1] begins a
// tag's name or markup (an ASCII letter, "/", "!" or "?"). 17 bytes are read.
std::uint32_t BlockTagStarts(const char* at);

}  // namespace sapwick
