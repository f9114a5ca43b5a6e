/*
 * Turns a menu item's number into its action: one switch hands the file commands and batch choices
 * to the workflow functions, and deals with language, level and help through the window. The
 * checked item is state the window already holds when OnMenuItem runs, so the cases pass no level
 * or batch mode along. The language and level cases refresh the window first and write the
 * settings after it. Help looks for its file anew at each click.
 */
#include "menu_handlers.h"

#include <system_error>

#include "about.h"
#include "format_status.h"
#include "main_window.h"
#include "manual.h"
#include "sapwick/workflow/menu_items.h"
#include "sapwick/workflow/settings.h"
#include "string_tables.h"

namespace sapwick {

namespace {

constexpr char kHelpFileName[] = "spk.chm";

}  // namespace

void OpenHelpFile(MainWindow& window) {
    const Application& app = window.application();
    const std::filesystem::path help = app.executableFolder / kHelpFileName;
    // With an error_code is_regular_file does not throw: a missing file or an unreadable folder
    // gives false and so leads to the manual page.
    std::error_code code;
    if (std::filesystem::is_regular_file(help, code)) {
        window.OpenWithAssociatedProgram(help.string());
    } else {
        window.OpenManualPage(manual_page::kContents);
    }
}

void OnMenuItem(MainWindow& window, int item) {
    Application& app = window.application();
    switch (item) {
        case menu_item::kOpen:
            OpenCommand(app);
            break;
        case menu_item::kSave:
            SaveCommand(app);
            break;
        case menu_item::kRussian:
            FillLanguage(window, InterfaceLanguage::Russian);
            WriteSettings(app);
            break;
        case menu_item::kEnglish:
            FillLanguage(window, InterfaceLanguage::English);
            WriteSettings(app);
            break;
        // PrefixOpt is stored at once like the other modes, so that the choice survives a
        // restart whatever is chosen after it.
        case menu_item::kReplaceOriginal:
        case menu_item::kAskEachFile:
        case menu_item::kPrefixOpt:
            ChooseBatchMode(app);
            break;
        case menu_item::kOtherFolder:
            ChooseBatchFolder(app);
            break;
        // The three levels share one body because the radio check has already moved by now;
        // nothing here needs to know which one was clicked.
        case menu_item::kMaximum:
        case menu_item::kApproximate:
        case menu_item::kClean:
            ShowFormatStatus(window);
            WriteSettings(app);
            break;
        case menu_item::kHelp:
            OpenHelpFile(window);
            break;
        case menu_item::kAbout:
            ShowAbout(window, window.desktop(), window.language(),
                      [&window](const char* page) { window.OpenManualPage(page); });
            break;
        default:
            break;
    }
}

}  // namespace sapwick
