/*
 * Answers the engine's menu queries from two fixed values: a level item is checked when it matches
 * level_, any other when it equals batchModeItem_.
 */
#include "fixed_window.h"

namespace sapwick::cli {

bool FixedWindow::IsChecked(int menuItem) const {
    switch (menuItem) {
        case menu_item::kMaximum:
            return level_ == FormattingLevel::Maximum;
        case menu_item::kApproximate:
            return level_ == FormattingLevel::Approximate;
        case menu_item::kClean:
            return level_ == FormattingLevel::Clean;
        default:
            return menuItem == batchModeItem_;
    }
}

}  // namespace sapwick::cli
