// The state the main window starts in.
#pragma once

namespace sapwick {

class MainWindow;

// Reads the settings (checking the stored language, level and batch mode), fills the texts of
// that language and writes the settings back at once; shows the batch folder, the file list and
// the batch panel, disables both buttons, and shows the checked level and the waiting state.
// Notices it raises wait until the window is shown.
void StartUp(MainWindow& window);

}  // namespace sapwick
