// Span pruning: spans of a rewritten paragraph that hold no visible text go, tags and all, and a
// closing span tag that would close nothing goes too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine_context.h"

namespace sapwick {

// What one look at every "<" of a text tells the pruning: where its first span start tag
// ("<span") and its first closing span tag ("</span") stand, how many start tags it holds, and
// its TagBalance.
struct SpanTagSurvey {
    std::size_t firstStart = std::string_view::npos;
    std::size_t firstClosing = std::string_view::npos;
    std::int64_t starts = 0;
    std::int32_t balance = 0;
};
SpanTagSurvey SurveySpanTags(std::string_view text, std::size_t from);

// Prunes text from from on, in place. Each removed span adds 1 to tagsAfter. Start and closing
// tags pair first with first. openSpans counts the span start tags written into the body before
// text and not closed yet, and counts on with text's: a closing span tag that comes while it is 0
// would close nothing and goes.
struct PrunedSpans {
    std::int32_t tags = 0;       // the TagBalance of what is left from from on
    bool closedOutside = false;  // a closing span tag came before any start tag it could close
};
PrunedSpans PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from,
                            std::int64_t& openSpans);

}  // namespace sapwick
