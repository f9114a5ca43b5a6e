// Span pruning: spans of a rewritten paragraph that hold no visible text go, tags and all.
#pragma once

#include <string>

#include "engine_context.h"

namespace sapwick {

// Prunes text from from on, in place. Each removed span adds 1 to tagsAfter. Start and closing
// tags pair first with first.
void PruneEmptySpans(TagCounters& counters, std::string& text, std::size_t from = 0);

}  // namespace sapwick
