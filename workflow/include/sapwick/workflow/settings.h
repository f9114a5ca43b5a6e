// The settings file "spk.ini": the interface language, the formatting level, the batch mode and
// the batch folder.
#pragma once

#include "sapwick/workflow/commands.h"

namespace sapwick {

// Sets SettingsPath, reads the file (or the defaults) and checks one item of the language, the
// level and the batch group; sets BatchOutputFolder. Without a language in the file the
// system's language is checked.
void ReadSettings(Application& app);

// Writes the line built from the current checks and BatchOutputFolder.
void WriteSettings(Application& app);

}  // namespace sapwick
