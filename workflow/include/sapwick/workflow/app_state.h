// The one record of paths, flags and counters that every command of the window shares.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sapwick/workflow/ui_strings.h"

namespace sapwick {

// 64 bits wide: the totals of a batch pass 2 GiB.
struct DocumentStats {
    std::int64_t BytesBefore = 0;
    std::int64_t BytesAfter = 0;
    std::int64_t TagsBefore = 0;
    std::int64_t TagsAfter = 0;
};

// The documents opened last (the last one first) and the folder a dialog was last left in.
struct RecentFiles {
    std::filesystem::path lastFolder;
    std::vector<std::filesystem::path> files;

    bool operator==(const RecentFiles&) const = default;
};

struct AppState {
    std::string DocumentText;                 // the current document, in its own bytes
    std::filesystem::path SourceFolder;       // folder of the opened file or files
    std::filesystem::path BatchSourceDir;     // SourceFolder, for the batch being optimized
    std::filesystem::path BatchOutputFolder;  // where OtherFolder batches go ("" = not chosen)
    std::filesystem::path SettingsPath;       // the settings file "spk.ini"
    std::filesystem::path LastSavedPath;      // the file last written through the save dialog
    std::filesystem::path OpenedPath;         // the single document as opened
    bool SingleDocument = false;
    bool OptimizedOnce = false;
    bool ResultSaved = false;  // the optimized document is the file at LastSavedPath
    DocumentStats Stats;
    RecentFiles Recent;
};

}  // namespace sapwick
