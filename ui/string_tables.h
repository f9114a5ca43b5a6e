// The interface texts of the main window: both fillings of UiStrings, and the routine that
// pushes the current filling into the menu, labels, status bar and buttons.
#pragma once

#include "sapwick/workflow/interface_language.h"

namespace sapwick {

class MainWindow;

// Fill the window's UiStrings in language, check its menu item, switch Qt's own texts (those of
// the dialogs), the system's error texts and the manual to that language, then ApplyUiStrings.
void FillLanguage(MainWindow& window, InterfaceLanguage language);

// The language whose menu item is checked (Russian while none is).
InterfaceLanguage CheckedLanguage(const MainWindow& window);

// Sets every caption from UiStrings. Counters shown before are replaced by the bare prefixes;
// the format panel shows the checked level.
void ApplyUiStrings(MainWindow& window);

}  // namespace sapwick
