/*
 * Reads the level checked in the menu and writes its caption behind the prefix in the Format
 * panel; anything but Maximum and Approximate is shown as the Clean level.
 */
#include "format_status.h"

#include "main_window.h"
#include "sapwick/workflow/menu_checks.h"

namespace sapwick {

void ShowFormatStatus(MainWindow& window) {
    const UiStrings& s = window.application().strings;
    const FormattingLevel checked = CheckedLevel(window);
    const std::string& level = checked == FormattingLevel::Maximum       ? s.LevelMaximum
                               : checked == FormattingLevel::Approximate ? s.LevelApproximate
                                                                         : s.LevelClean;
    window.SetStatus(StatusPanel::Format, s.StatusFormatPrefix + level);
}

}  // namespace sapwick
