// The settings file "spk.ini": the formatting level, the batch mode and the batch folder.
#pragma once

#include "sapwick/workflow/commands.h"

namespace sapwick {

// Sets SettingsPath, reads the file (or the defaults) and checks one item of the level and of
// the batch group; sets BatchOutputFolder.
void ReadSettings(Application& app);

// Writes the line built from the current checks and BatchOutputFolder.
void WriteSettings(Application& app);

}  // namespace sapwick
