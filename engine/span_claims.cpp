#include "span_claims.h"

#include <algorithm>

#include "text.h"

namespace sapwick {

void SpanClaims::Reset(std::string_view text, std::size_t begin) {
    text_ = text;
    begin_ = begin;
    cursor_ = begin;
    nextHitKnown_ = false;
    lastCounted_ = std::string_view::npos;
    countOffset_ = 0;
    runs_.clear();
    ranges_.clear();
    firstRange_ = 0;
}

void SpanClaims::Wait() {
    if (!runs_.empty()) {
        Run& top = runs_.back();
        const std::int64_t count = top.value + countOffset_;
        if (count == 1) {
            JoinYoungest(1);
            return;
        }
        if (count == 2 && top.tags == 1) {
            // One more step of the stair: what a start tag inside another one makes.
            --top.value;
            ++top.groups;
            return;
        }
    }
    runs_.push_back({1 - countOffset_, 1, 1});
}

void SpanClaims::JoinYoungest(std::size_t tags) {
    Run& top = runs_.back();
    if (top.groups == 1) {
        top.tags += tags;
        return;
    }
    const std::size_t joined = top.tags + tags;
    --top.groups;
    ++top.value;
    runs_.push_back({1 - countOffset_, joined, 1});
}

std::size_t SpanClaims::NextHit() const {
    if (!nextHitKnown_) {
        nextHit_ = FindPattern(text_, "span", cursor_);
        nextHitKnown_ = true;
    }
    return nextHit_;
}

SpanClaims::Kind SpanClaims::KindOf(std::size_t hit) const {
    // Right behind a counted occurrence and the byte after it the count goes on reading, and an
    // occurrence that opens what is read has no byte in front of it.
    if (lastCounted_ != std::string_view::npos && hit == lastCounted_ + 5) return Kind::Neither;
    if (hit == begin_) return Kind::Neither;
    if (text_[hit - 1] == '/') return Kind::Close;
    if (text_[hit - 1] == '<') return Kind::Open;
    return Kind::Neither;
}

void SpanClaims::Pass(std::size_t limit) {
    // With no tag waiting, an occurrence changes nothing: not even for a tag that begins to wait
    // later, which cannot end within the five bytes a counted occurrence reaches.
    if (limit > cursor_) cursor_ = limit;
    lastCounted_ = std::string_view::npos;
    if (nextHitKnown_ && nextHit_ < cursor_) nextHitKnown_ = false;
}

void SpanClaims::Read(std::size_t limit, std::size_t floor) {
    while (true) {
        const std::size_t hit = NextHit();
        if (hit == std::string_view::npos || hit >= limit) return;
        const Kind kind = KindOf(hit);
        if (kind == Kind::Open) {
            ++countOffset_;
        } else if (kind == Kind::Close) {
            if (!runs_.empty() && runs_.back().value + countOffset_ == 1) {
                Claim(hit, floor);
            } else {
                --countOffset_;
            }
        }
        if (kind == Kind::Neither) {
            cursor_ = hit + 4;
        } else {
            lastCounted_ = hit;
            cursor_ = std::min(hit + 5, text_.size());
        }
        nextHitKnown_ = false;
    }
}

void SpanClaims::Claim(std::size_t hit, std::size_t floor) {
    // One tag of the youngest group (count 1) takes the closing tag; the older tags count it,
    // the group's other tags, younger than the one that took it, do not see it.
    Run& top = runs_.back();
    const std::size_t staying = top.tags - 1;
    if (top.groups == 1) {
        runs_.pop_back();
    } else {
        --top.groups;
        ++top.value;
    }
    --countOffset_;
    if (staying > 0) {
        if (!runs_.empty() && runs_.back().value + countOffset_ == 1) {
            JoinYoungest(staying);
        } else {
            runs_.push_back({1 - countOffset_, staying, 1});
        }
    }
    // The seven bytes in front of where the count would go on reading, not counting those that
    // went with an earlier closing tag.
    const std::size_t scan = std::min(hit + 5, text_.size());
    std::size_t begin = scan;
    std::size_t left = 7;
    while (left > 0 && begin > floor) {
        if (ranges_.size() > firstRange_ && ranges_.back().end >= begin) {
            begin = std::min(begin, ranges_.back().begin);  // taken into the new range
            ranges_.pop_back();
            continue;
        }
        const std::size_t bound =
            std::max(floor, ranges_.size() > firstRange_ ? ranges_.back().end : std::size_t{0});
        const std::size_t take = std::min(left, begin - bound);
        begin -= take;
        left -= take;
    }
    if (begin >= scan) return;
    const std::size_t end = WrappedTagEnd(scan);
    if (ranges_.size() > firstRange_ && ranges_.back().end == begin) {
        ranges_.back().end = end;  // closing tags one after the other go as one range
    } else {
        ranges_.push_back({begin, end});
    }
}

std::size_t SpanClaims::WrappedTagEnd(std::size_t scan) const {
    // The byte after "span" is the one in front of scan; where it is a blank, the tag may have
    // been wrapped before its ">", and the blanks and the ">" go with it.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (scan == 0 || !blank(text_[scan - 1])) return scan;
    std::size_t at = scan;
    while (at < text_.size() && blank(text_[at]))
        ++at;
    return at < text_.size() && text_[at] == '>' ? at + 1 : scan;
}

bool SpanClaims::ClosesAt(std::size_t at) const {
    return NextHit() == at && KindOf(at) == Kind::Close;
}

const SpanClaims::Range* SpanClaims::RangesFrom(std::size_t from) const {
    return std::upper_bound(ranges_.data() + firstRange_, ranges_.data() + ranges_.size(), from,
                            [](std::size_t at, const Range& range) { return at < range.end; });
}

std::size_t SpanClaims::Skip(std::size_t at) const {
    const Range* range = RangesFrom(at);
    return range != RangesEnd() && range->begin <= at ? range->end : at;
}

void SpanClaims::Drop(std::size_t at) {
    while (firstRange_ < ranges_.size() && ranges_[firstRange_].end <= at)
        ++firstRange_;
    if (firstRange_ > 64 && firstRange_ * 2 > ranges_.size()) {
        ranges_.erase(ranges_.begin(), ranges_.begin() + static_cast<std::ptrdiff_t>(firstRange_));
        firstRange_ = 0;
    }
}

}  // namespace sapwick
