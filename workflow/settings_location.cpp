/*
 * Chooses where the settings file lives: beside the executable if that folder is writable,
 * otherwise in a per-user folder found through the environment.
 */
#include "settings_location.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace sapwick {

namespace {

bool FolderIsWritable(const std::filesystem::path& folder) {
    std::error_code code;
    // Creating a file in a folder takes search permission as well as write permission.
    return std::filesystem::is_directory(folder, code) && access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::filesystem::path> UserConfigFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value is passed over, and HOME decides.
    if (configHome && std::filesystem::path(configHome).is_absolute()) {
        return std::filesystem::path(configHome) / "sapwick";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "sapwick";
    return std::nullopt;
}

}  // namespace

std::filesystem::path SettingsLocation(const std::filesystem::path& executableFolder) {
    if (!FolderIsWritable(executableFolder)) {
        if (std::optional<std::filesystem::path> folder = UserConfigFolder()) {
            return *folder / kSettingsFileName;
        }
    }
    // Also reached when no user folder is found, so the result may not be writable.
    return executableFolder / kSettingsFileName;
}

}  // namespace sapwick
