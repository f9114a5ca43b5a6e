// What a click on each menu item does.
#pragma once

namespace sapwick {

class MainWindow;

// Runs the handler of item (its radio check is already set); submenu heads have none.
void OnMenuItem(MainWindow& window, int item);

// Help > Help: "spk.chm" beside the executable, opened with its associated program, else the
// user manual in the browser; a notice names the manual's page when there is neither.
void OpenHelpFile(MainWindow& window);

}  // namespace sapwick
