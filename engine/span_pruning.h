// Span pruning: spans of a rewritten paragraph that hold no visible text go, tags and all, and a
// closing span tag that would close nothing goes too.
#pragma once

#include <cstdint>
#include <string>

#include "engine_context.h"

namespace sapwick {

// Prunes text from from on, in place. Each removed span adds 1 to tagsAfter. Start and closing
// tags pair first with first. openSpans counts the span start tags written into the body before
// text and not closed yet, and counts on with text's: a closing span tag that comes while it is 0
// would close nothing and goes.
void PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from,
                     std::int64_t& openSpans);

}  // namespace sapwick
