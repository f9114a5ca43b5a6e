// The formatting level and the batch mode as values, read from the menu checks of the window, and
// the menu items that stand for them.
#pragma once

#include "batch_result_path.h"
#include "menu_items.h"
#include "sapwick/optimizer.h"
#include "window_port.h"

namespace sapwick {

// Maximum, else Approximate, else Clean: the one reading of the Formatting menu.
FormattingLevel CheckedLevel(const WindowPort& window);

// Asked in this order; with no item of the group checked the results go to the other folder.
BatchMode CheckedBatchMode(const WindowPort& window);

int MenuItemOf(FormattingLevel level);
int MenuItemOf(BatchMode mode);

}  // namespace sapwick
