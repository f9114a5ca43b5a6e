// The engine as it stood before its passes were fused: the same rules, each walking the text on
// its own (the comments, the chunk ends, each paragraph's end, its kind, the blank runs, the
// spans...). It is kept here, frozen, so that the tests and the fuzz target can compare the fast
// engine's bytes with it on any document; it is never linked into the program.
#pragma once

#include <string>

#include "sapwick/optimizer.h"

namespace sapwick::unfused {

OptimizeResult OptimizeDocument(std::string& text, const OptimizeOptions& options);

}  // namespace sapwick::unfused
