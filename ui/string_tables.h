// The interface texts of the main window: both fillings of UiStrings, and the routine that
// pushes the current filling into the menu, labels, status bar and buttons.
#pragma once

namespace sapwick {

class MainWindow;

// Fill the window's UiStrings in Russian or in English, switch Qt's own texts (those of the
// dialogs) and the manual to that language, then ApplyUiStrings.
void FillRussian(MainWindow& window);
void FillEnglish(MainWindow& window);

// Sets every caption from UiStrings. Counters shown before are replaced by the bare prefixes,
// and the format panel keeps only its prefix.
void ApplyUiStrings(MainWindow& window);

}  // namespace sapwick
