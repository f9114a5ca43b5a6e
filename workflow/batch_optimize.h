// Optimize in batch mode: every listed document is read, optimized and stored by the checked
// batch mode, with running totals after each one.
#pragma once

#include <string>

#include "sapwick/workflow/commands.h"

namespace sapwick {

struct BatchOutcome {
    bool started = false;  // false when an OtherFolder batch has no usable folder
    std::string notice;    // the documents and files to report at the end, or ""
};

BatchOutcome OptimizeBatch(Application& app);

}  // namespace sapwick
