// The state the main window starts in.
#pragma once

namespace sapwick {

class MainWindow;

// Reads the settings (checking the stored level and batch mode) and writes them back at once,
// shows the batch folder, the file list and the batch panel, disables both buttons, fills the
// Russian texts and shows the checked level and the waiting state.
void StartUp(MainWindow& window);

}  // namespace sapwick
