// Span pruning: spans of a rewritten paragraph that hold no visible text go, tags and all.
#pragma once

#include <string>

#include "optimizer.h"

namespace sapwick {

// Each removed span adds 1 to tagsAfter. Start and closing tags pair first with first. buffer
// is working space; its content does not matter.
void PruneEmptySpans(TagCounters& counters, std::string& element, std::string& buffer);
void PruneEmptySpans(TagCounters& counters, std::string& element);

}  // namespace sapwick
