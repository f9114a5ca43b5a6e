// Status panel 0: the formatting level checked in the menu.
#pragma once

namespace sapwick {

class MainWindow;

// The checked item of the Formatting menu (Maximum, else Approximate, else Clean).
int CheckedLevelItem(const MainWindow& window);

// Status panel 0 := StatusFormatPrefix and the caption of levelItem (12, 13 or 14).
void ShowFormatStatus(MainWindow& window, int levelItem);

}  // namespace sapwick
