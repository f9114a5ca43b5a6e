/*
 * Translates between menu items and the values they stand for, in both directions. The Checked
 * functions ask the window item by item and take the first that is checked, so the order of the
 * tests decides when several are.
 */
#include "menu_checks.h"

namespace sapwick {

FormattingLevel CheckedLevel(const WindowPort& window) {
    if (window.IsChecked(menu_item::kMaximum)) return FormattingLevel::Maximum;
    if (window.IsChecked(menu_item::kApproximate)) return FormattingLevel::Approximate;
    return FormattingLevel::Clean;
}

BatchMode CheckedBatchMode(const WindowPort& window) {
    if (window.IsChecked(menu_item::kReplaceOriginal)) return BatchMode::ReplaceOriginal;
    if (window.IsChecked(menu_item::kAskEachFile)) return BatchMode::AskEachFile;
    if (window.IsChecked(menu_item::kPrefixOpt)) return BatchMode::PrefixOpt;
    return BatchMode::OtherFolder;
}

int MenuItemOf(FormattingLevel level) {
    switch (level) {
        case FormattingLevel::Maximum:
            return menu_item::kMaximum;
        case FormattingLevel::Approximate:
            return menu_item::kApproximate;
        case FormattingLevel::Clean:
            return menu_item::kClean;
    }
    // Reached only by a value that no case names; CheckedLevel falls back to Clean instead.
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
    // Also only for a value without a case, while CheckedBatchMode falls back to OtherFolder.
    return menu_item::kReplaceOriginal;
}

}  // namespace sapwick
