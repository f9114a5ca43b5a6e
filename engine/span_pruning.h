// Span pruning: spans of a rewritten paragraph that hold no visible text go, tags and all, and a
// closing span tag that would close nothing goes too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine_context.h"

namespace sapwick {

// Where the span start tags ("<span") and closing span tags ("</span") of a text stand, in order:
// found in the one look at every "<" that also counts the text's tags, so that the pruning asks
// no search of its own.
struct SpanTagPlaces {
    std::vector<std::size_t> starts;
    std::vector<std::size_t> closings;
};

// Fills places with the span tags of text from from on; returns the text's TagBalance from there.
std::int32_t FindSpanTags(std::string_view text, std::size_t from, SpanTagPlaces& places);

// Prunes text from from on, in place. Each removed span adds 1 to tagsAfter. Start and closing
// tags pair first with first. openSpans counts the span start tags written into the body before
// text and not closed yet, and counts on with text's: a closing span tag that comes while it is 0
// would close nothing and goes. Returns the TagBalance of what is left from from on. places is
// scratch, reused from call to call.
std::int32_t PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from,
                             std::int64_t& openSpans, SpanTagPlaces& places);
std::int32_t PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from,
                             std::int64_t& openSpans);

}  // namespace sapwick
