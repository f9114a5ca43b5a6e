#include "walk_text.h"

#include <cstring>

#include "sapwick/document_facts.h"
#include "word_bits.h"

namespace sapwick {

void WalkText::Reset(char* data, std::size_t begin, std::size_t end, std::size_t markerAt,
                     TagStartView starts) {
    data_ = data;
    position_ = begin;
    end_ = end;
    if (starts.map == nullptr) {
        ownStarts_.Scan(data, begin, end);
        if (markerAt >= begin && markerAt < end) ownStarts_.Set(markerAt);
        starts = {&ownStarts_, 0};
    }
    starts_ = starts;
    claims_.Reset(std::string_view(data, end), begin);
}

bool WalkText::Next(TagStep& step) {
    const std::size_t from = position_;
    if (claims_.Idle()) {
        // Most often nothing waits for a closing span tag: the tag is the next one the map
        // names, through the next ">", and both stay where they stand.
        const std::size_t lt = starts_.Next(from);
        const std::size_t gt = lt == std::string_view::npos || lt >= end_
                                   ? std::string_view::npos
                                   : FindByteIn(data_, lt + 1, end_, '>');
        if (gt == std::string_view::npos) return Rest(step);
        claims_.ReadTo(gt + 2);
        step.before = std::span<char>(data_ + from, lt - from);
        step.tag = std::span<char>(data_ + lt, gt + 1 - lt);
        step.tagStart = lt;
        position_ = gt + 1;
        return true;
    }
    std::size_t lt;
    for (std::size_t at = from;;) {
        // A "<" that begins no tag ("a < b") is text of the run.
        lt = starts_.Next(at);
        if (lt == std::string_view::npos || lt >= end_) return Rest(step);
        // A removed range holds lt when it comes from an occurrence at most two bytes behind it.
        claims_.ReadTo(lt + 3, from);
        at = claims_.SkipRemoved(lt);
        if (at == lt) break;
    }
    std::size_t gt;
    for (std::size_t at = lt + 1;;) {
        gt = FindByteIn(data_, at, end_, '>');
        if (gt == std::string_view::npos) return Rest(step);
        // Only a closing occurrence two bytes behind gt can take gt along; what it would be
        // claimed by is known before the tag's own rule runs, since a younger tag is never first.
        claims_.ReadTo(gt + 2, from);
        if (claims_.WouldClaimAt(gt + 2)) claims_.ReadTo(gt + 3, from);
        at = claims_.SkipRemoved(gt);
        if (at == gt) break;
    }
    const std::size_t beforeStart = GatherToEnd(from, lt);
    const std::size_t tagStart = GatherToEnd(lt, gt + 1);
    step.before = std::span<char>(data_ + beforeStart, lt - beforeStart);
    step.tag = std::span<char>(data_ + tagStart, gt + 1 - tagStart);
    step.tagStart = lt;
    position_ = gt + 1;
    claims_.Forget(position_);
    return true;
}

bool WalkText::Rest(TagStep& step) {
    claims_.ReadTo(end_, position_);
    const std::size_t start = GatherToEnd(position_, end_);
    step.before = std::span<char>(data_ + start, end_ - start);
    step.tag = {};
    step.tagStart = end_;
    position_ = end_;
    claims_.Forget(end_);
    return false;
}

bool WalkText::Removes(std::size_t from, std::size_t to) {
    // A removed range reaches back two bytes in front of the occurrence it comes from.
    claims_.ReadTo(to + 2, position_);
    // The first range decides: if it begins at to or later, so do those after it.
    const SpanClaims::Range* range = claims_.RangesFrom(from);
    return range != claims_.RangesEnd() && range->begin < to;
}

// to must not lie behind the position, or the unsigned lengths wrap around.
std::span<char> WalkText::TakeUntil(std::size_t to) {
    claims_.ReadTo(to + 2, position_);
    const std::size_t start = position_;
    const std::size_t taken = GatherToStart(start, to);
    position_ = to;
    claims_.Forget(to);
    return std::span<char>(data_ + start, taken - start);
}

void WalkText::SkipTo(std::size_t to) {
    position_ = to;
    claims_.Forget(to);
}

std::size_t NextMatch::Find(const WalkText& walk, TagStartView tags) {
    const std::size_t position = walk.Position();
    if (!searched_ || (found_ != std::string_view::npos && found_ < position)) {
        found_ = SearchFrom(walk, tags, position);
        searched_ = true;
    }
    return found_;
}

// Works from the last segment to the first, so a move overwrites only removed or already moved
// bytes. With [12, 16) removed from [10, 20), bytes 16 to 19 stay, 10 and 11 move to 14 and 15,
// and 14 is returned. The ranges must be ascending and must not overlap.
std::size_t WalkText::GatherToEnd(std::size_t from, std::size_t to) {
    if (!claims_.HasRanges()) return from;
    const SpanClaims::Range* first = claims_.RangesFrom(from);
    const SpanClaims::Range* last = first;
    while (last != claims_.RangesEnd() && last->begin < to)
        ++last;
    std::size_t write = to;
    std::size_t segmentEnd = to;
    for (const SpanClaims::Range* range = last; range != first;) {
        --range;
        const std::size_t segmentStart = range->end < to ? range->end : to;
        write -= segmentEnd - segmentStart;
        std::memmove(data_ + write, data_ + segmentStart, segmentEnd - segmentStart);
        // A range may begin in front of from; the clamp keeps the last segment's length from
        // wrapping below zero.
        segmentEnd = range->begin > from ? range->begin : from;
    }
    write -= segmentEnd - from;
    if (write != from) std::memmove(data_ + write, data_ + from, segmentEnd - from);
    return write;
}

// The mirror case returns the end: with the same numbers, bytes 16 to 19 move to 12 and the result
// is 16.
std::size_t WalkText::GatherToStart(std::size_t from, std::size_t to) {
    if (!claims_.HasRanges()) return to;
    std::size_t write = from;
    std::size_t segmentStart = from;
    for (const SpanClaims::Range* range = claims_.RangesFrom(from);
         range != claims_.RangesEnd() && range->begin < to; ++range) {
        const std::size_t segmentEnd = range->begin > segmentStart ? range->begin : segmentStart;
        if (write != segmentStart) {
            std::memmove(data_ + write, data_ + segmentStart, segmentEnd - segmentStart);
        }
        write += segmentEnd - segmentStart;
        // A range that reaches past to leaves an empty last segment.
        segmentStart = range->end < to ? range->end : to;
    }
    if (write != segmentStart) std::memmove(data_ + write, data_ + segmentStart, to - segmentStart);
    return write + (to - segmentStart);
}

}  // namespace sapwick
