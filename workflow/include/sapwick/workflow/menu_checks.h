// The formatting level and the batch mode as values, read from the menu checks of the window.
#pragma once

#include "sapwick/optimizer.h"
#include "sapwick/pipeline/batch_result_path.h"
#include "sapwick/workflow/menu_items.h"
#include "sapwick/workflow/window_port.h"

namespace sapwick {

// Maximum, else Approximate, else Clean: the one reading of the Formatting menu.
FormattingLevel CheckedLevel(const WindowPort& window);

// Asked in this order; with no item of the group checked the results go to the other folder.
BatchMode CheckedBatchMode(const WindowPort& window);

}  // namespace sapwick
