/*
 * Turns the window's menu checks into enum values by asking about one item after another: the
 * first checked one wins, and the last value of each group is returned without asking.
 */
#include "sapwick/workflow/menu_checks.h"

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

}  // namespace sapwick
