// Where the settings file lives: beside the executable, or, where that folder cannot be written,
// in the user's configuration folder.
#pragma once

#include <filesystem>

namespace sapwick {

inline constexpr char kSettingsFileName[] = "spk.ini";

// executableFolder/spk.ini when that folder can be written; else
// $XDG_CONFIG_HOME/sapwick/spk.ini (an absolute XDG_CONFIG_HOME), else ~/.config/sapwick/spk.ini.
std::filesystem::path SettingsLocation(const std::filesystem::path& executableFolder);

}  // namespace sapwick
