// Optimize in batch mode: every listed document is read, optimized and stored by the checked
// batch mode, with running totals after each one, until the list ends or the batch is stopped.
#pragma once

#include <string>

#include "sapwick/workflow/commands.h"
#include "sapwick/workflow/window_port.h"

namespace sapwick {

struct BatchOutcome {
    bool started = false;  // false when an OtherFolder batch has no usable folder
    bool stopped = false;  // stopped before its last document
    BatchResults results;  // what became of each document, for the end of a batch that started
};

BatchOutcome OptimizeBatch(Application& app);

}  // namespace sapwick
