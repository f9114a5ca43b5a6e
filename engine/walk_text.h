// A text that a tag walk consumes from the front: a chunk of the body, or one paragraph, in a
// buffer that the walk may rewrite behind its position. A closing span tag that a dropped span
// start tag takes along stays where it stands until the walk comes to it; the walk then reads
// around it, and gathers what it takes so that every text run and tag it hands out lies in one
// piece. Nothing is ever moved ahead of the position, so a search ahead stays valid as the walk
// goes on.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "span_claims.h"
#include "tag_start_map.h"

namespace sapwick {

struct TagStep {
    std::span<char> before;  // the text run up to the tag, in the buffer
    std::span<char> tag;     // "<" through ">", in the buffer: a rule may lower it in place
    std::size_t tagStart;    // where the tag's "<" stood before it was gathered
};

class WalkText {
  public:
    // Starts a walk over data[begin, end). The bytes in front of begin, and every byte the walk
    // has passed, are the walk's to overwrite. A "<" begins a tag where HTML says so, and at
    // markerAt, where a chunk's end marker stands. The walk goes by starts, a map of the range
    // (markerAt included) that the caller's scan made; without one it maps the range itself.
    void Reset(char* data, std::size_t begin, std::size_t end,
               std::size_t markerAt = std::string_view::npos, TagStartView starts = {});

    // The buffer up to the end, for searches ahead of the position; what lies behind the position
    // may have been overwritten.
    std::string_view Buffer() const { return {data_, end_}; }
    char* Data() const { return data_; }
    std::size_t Position() const { return position_; }
    std::size_t End() const { return end_; }
    // Where the tags of the range begin, as they stood when the walk started: the bytes at and
    // after the position are still so.
    TagStartView Starts() const { return starts_; }

    // The next tag (a "<" that begins one, with a ">" after it) and the text run in front of it;
    // the walk goes on behind the tag. False when there is none: step.before then holds all that is
    // left, and the walk is at its end.
    bool Next(TagStep& step);

    // The span start tag just read goes, and so does its matching closing tag.
    void DropClosingSpan() { claims_.Wait(); }

    // True when a byte of [from, to) goes with a closing span tag.
    bool Removes(std::size_t from, std::size_t to);

    // What is left of [position, to), gathered to begin at the position; the walk goes on at to.
    std::span<char> TakeUntil(std::size_t to);

    // The walk goes on at to, taking nothing.
    void SkipTo(std::size_t to);

  private:
    // Moves what is left of [from, to) up against to (or down against from); returns its first
    // byte (or its end).
    std::size_t GatherToEnd(std::size_t from, std::size_t to);
    std::size_t GatherToStart(std::size_t from, std::size_t to);
    bool Rest(TagStep& step);

    char* data_ = nullptr;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    TagStartView starts_;
    TagStartMap ownStarts_;
    SpanClaims claims_;
};

// The first place at or after the walk's position where a search finds something, kept between
// calls: a walk asks at every paragraph, and searching the rest of a large chunk each time would
// grow with the square of the chunk. Nothing ahead of the position ever changes, so a place
// found stays right until the walk passes it. The searches go from tag to tag through a map of
// the tags of the walk's range that they may find (tags holds every one they find).
class NextMatch {
  public:
    using Search = std::size_t (*)(std::string_view text, TagStartView tags, std::size_t from);
    explicit NextMatch(Search search) : search_(search) {}
    void Reset() { searched_ = false; }
    std::size_t Find(const WalkText& walk, TagStartView tags);
    std::size_t SearchFrom(const WalkText& walk, TagStartView tags, std::size_t at) const {
        return search_(walk.Buffer(), tags, at);
    }

  private:
    Search search_;
    bool searched_ = false;
    std::size_t found_ = std::string_view::npos;
};

}  // namespace sapwick
