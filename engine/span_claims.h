// The closing span tags that dropped span start tags take with them.
//
// A span start tag that keeps no style goes together with the closing tag that matches it. From
// just behind the start tag, each "<span" counts one up and each "/span" one down (a "span" after
// any other byte counts for nothing), and the "/span" that brings the count to 0 loses the seven
// bytes in front of the place where the count would go on reading, normally the whole "</span>";
// a closing tag wrapped before its ">" («</span\r\n>», valid HTML) loses its blanks and ">" too.
// Searched afresh at every dropped start tag, that costs the square of the text when spans stay
// open (every search runs to the end) or close late (every search runs to the far end, and every
// cut moves what lies between).
//
// Here the occurrences are read once, in order, as the walk comes to them, while the dropped start
// tags wait with their counts. A "/span" goes to the oldest waiting tag whose count it brings to
// 0; it counts one down for the tags older than that one, and the younger ones never see it: that
// is what the searches, made one after the other as the walk met the start tags, would have done.
// Counts only fall from older to younger tags. Tags with the same count form a group, and
// groups whose counts follow one another with as many tags each form a run (start tags inside
// one another make such a stair), so each occurrence costs a constant time and a stair of
// unclosed spans a constant memory.
//
// What is not seen: the occurrences are read in the text as it stands, so a "span" that only the
// removal of a closing tag would bring together (or give another byte in front) is not one. Word
// writes nothing of the kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sapwick {

class SpanClaims {
  public:
    struct Range {
        std::size_t begin;
        std::size_t end;
    };

    // Starts over on text from begin; its bytes at and after every offset still to be read must
    // stay as they are.
    void Reset(std::string_view text, std::size_t begin);

    // A dropped span start tag ends where the reading stands: every occurrence in front of its end
    // has been read, none behind it.
    void Wait();

    // Reads the occurrences that begin before limit. What they claim is removed from floor on
    // (the bytes before floor have been taken by the walk).
    void ReadTo(std::size_t limit, std::size_t floor) {
        if (runs_.empty()) {
            Pass(limit);
        } else {
            Read(limit, floor);
        }
    }

    // True when the next occurrence to read begins at at, closes, and would be claimed.
    bool WouldClaimAt(std::size_t at) const {
        return !runs_.empty() && runs_.back().value + countOffset_ == 1 && ClosesAt(at);
    }

    // True when a range is removed that the walk has not passed.
    bool HasRanges() const { return firstRange_ < ranges_.size(); }

    // The end of the removed range that holds at, or at itself when none does.
    std::size_t SkipRemoved(std::size_t at) const { return HasRanges() ? Skip(at) : at; }

    // The removed ranges that end after from, in order and apart from one another.
    const Range* RangesFrom(std::size_t from) const;
    const Range* RangesEnd() const { return ranges_.data() + ranges_.size(); }

    // Forgets the ranges that end at or before at.
    void Forget(std::size_t at) {
        if (HasRanges()) Drop(at);
    }

  private:
    enum class Kind { Open, Close, Neither };
    // Groups of tags with the counts c, c + 1, ... from the youngest group on, as many tags in
    // each; c is value + countOffset_.
    struct Run {
        std::int64_t value;
        std::size_t tags;
        std::size_t groups;
    };

    Kind KindOf(std::size_t hit) const;
    std::size_t NextHit() const;
    void Pass(std::size_t limit);
    void Read(std::size_t limit, std::size_t floor);
    bool ClosesAt(std::size_t at) const;
    void Claim(std::size_t hit, std::size_t floor);
    std::size_t WrappedTagEnd(std::size_t scan) const;
    void JoinYoungest(std::size_t tags);
    std::size_t Skip(std::size_t at) const;
    void Drop(std::size_t at);

    std::string_view text_;
    std::size_t begin_ = 0;
    std::size_t cursor_ = 0;  // occurrences before this offset have been read
    mutable std::size_t nextHit_ = 0;
    mutable bool nextHitKnown_ = false;
    std::size_t lastCounted_ = std::string_view::npos;
    std::int64_t countOffset_ = 0;
    std::vector<Run> runs_;  // oldest first
    std::vector<Range> ranges_;
    std::size_t firstRange_ = 0;
};

}  // namespace sapwick
