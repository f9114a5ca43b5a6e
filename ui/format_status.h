// Status panel 0: the formatting level checked in the menu.
#pragma once

namespace sapwick {

class MainWindow;

// Status panel 0 := StatusFormatPrefix and the caption of the level the menu has checked.
void ShowFormatStatus(MainWindow& window);

}  // namespace sapwick
