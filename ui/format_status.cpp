/*
 * Puts the level's caption in the format panel, chosen by a menu item number. The text is copied
 * from the string table, so the panel must be set again after the table changes.
 */
#include "format_status.h"

#include "main_window.h"
#include "optimizer.h"

namespace sapwick {

int CheckedLevelItem(const MainWindow& window) {
    if (window.IsChecked(menu_item::kMaximum)) return menu_item::kMaximum;
    if (window.IsChecked(menu_item::kApproximate)) return menu_item::kApproximate;
    return menu_item::kClean;
}

void ShowFormatStatus(MainWindow& window, int levelItem) {
    const UiStrings& s = window.application().strings;
    // Any other item number shows the Clean caption.
    const std::string& level = levelItem == menu_item::kMaximum       ? s.LevelMaximum
                               : levelItem == menu_item::kApproximate ? s.LevelApproximate
                                                                      : s.LevelClean;
    window.SetStatus(StatusPanel::Format, s.StatusFormatPrefix + level);
}

}  // namespace sapwick
