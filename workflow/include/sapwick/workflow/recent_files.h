// The documents opened last and the folder a dialog was last left in, kept across restarts in a
// file of their own beside the settings file, so that the settings file keeps its one line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/workflow/commands.h"

namespace sapwick {

inline constexpr char kRecentFileName[] = "spk-recent.txt";
inline constexpr std::size_t kRecentFileCount = 8;

// The file's text: a heading line, "folder=PATH" and one "file=PATH" a document, the last opened
// first, each line ended by LF. A path with a line break in it cannot be written so and is left
// out.
std::string RecentFilesText(const RecentFiles& recent);

// Reads that text back; lines of any other kind, and files beyond kRecentFileCount, are passed
// over.
RecentFiles ParseRecentFiles(std::string_view text);

// The list beside SettingsPath (set by ReadSettings) into AppState, shown in the window's menu.
// A missing or unreadable file is an empty list.
void ReadRecentFiles(Application& app);

// A document was opened: it heads the list (once), the list is written and shown again.
void NoteOpenedFile(Application& app, const std::filesystem::path& path);

// A dialog was left in folder, or files were opened from it: the next dialog starts there, also
// after a restart.
void NoteLastFolder(Application& app, const std::filesystem::path& folder);

}  // namespace sapwick
