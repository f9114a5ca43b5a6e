/*
 * Matches a menu item against those of the level and mode.
 */
#include "fixed_engine_window.h"

#include "menu_checks.h"

namespace sapwick {

bool FixedEngineWindow::IsChecked(int menuItem) const {
    return menuItem == MenuItemOf(level_) || menuItem == MenuItemOf(batchMode_);
}

}  // namespace sapwick
