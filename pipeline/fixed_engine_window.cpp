/*
 * Answers the engine's menu queries without a menu: the stored level and batch mode become item
 * ids, and the asked id is compared with both.
 */
#include "fixed_engine_window.h"

namespace sapwick {

namespace {

// The menu items the engine reads the values from.
int MenuItemOf(FormattingLevel level) {
    switch (level) {
        case FormattingLevel::Maximum:
            return menu_item::kMaximum;
        case FormattingLevel::Approximate:
            return menu_item::kApproximate;
        case FormattingLevel::Clean:
            return menu_item::kClean;
    }
    // Reached only by a value that is no enumerator, which then counts as Approximate.
    return menu_item::kApproximate;
}

int MenuItemOf(BatchMode mode) {
    switch (mode) {
        case BatchMode::ReplaceOriginal:
            return menu_item::kReplaceOriginal;
        case BatchMode::AskEachFile:
            return menu_item::kAskEachFile;
        case BatchMode::PrefixOpt:
            return menu_item::kPrefixOpt;
        case BatchMode::OtherFolder:
            return menu_item::kOtherFolder;
    }
    return menu_item::kReplaceOriginal;
}

}  // namespace

// With Clean and OtherFolder, kClean and kOtherFolder give true; an id equal to neither gives
// false.
bool FixedEngineWindow::IsChecked(int menuItem) const {
    return menuItem == MenuItemOf(level_) || menuItem == MenuItemOf(batchMode_);
}

}  // namespace sapwick
