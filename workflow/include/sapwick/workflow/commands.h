// The commands of the main window. Each runs to its end on the caller's thread, reaching the
// window only through WindowPort.
#pragma once

#include <filesystem>

#include "sapwick/workflow/app_state.h"
#include "sapwick/workflow/interface_language.h"
#include "sapwick/workflow/ui_strings.h"
#include "sapwick/workflow/window_port.h"

namespace sapwick {

// Everything a command works on: the window, the one AppState and the interface texts.
struct Application {
    WindowPort& window;
    AppState state;
    UiStrings strings;
    std::filesystem::path executableFolder;  // where "spk.ini" and "spk.chm" live
    // The language the window starts in while the settings file names none.
    InterfaceLanguage systemLanguage = InterfaceLanguage::Russian;
};

void OpenCommand(Application& app);      // File > Open (menu item 1)
void OptimizeCommand(Application& app);  // the Optimize button
void SaveCommand(Application& app);      // File > Save (menu item 2)
// The Browse button: the optimized document beside the original as pages until it is saved,
// then the saved page in the browser.
void BrowseCommand(Application& app);
void ChooseBatchFolder(Application& app);  // menu item 10: the folder dialog, then the settings
// Menu items 7 to 9: the folder label of a listed batch shows where its results go now, and the
// mode is stored.
void ChooseBatchMode(Application& app);

}  // namespace sapwick
