// Saving the window's document with its pictures, and the saved path it then shows.
#pragma once

#include <filesystem>
#include <string_view>

#include "sapwick/pipeline/save_with_images.h"
#include "sapwick/workflow/commands.h"

namespace sapwick {

// A document is about to be saved to path: it becomes LastSavedPath and the folder label shows
// its folder.
void NoteSavedPath(Application& app, const std::filesystem::path& path);

// Writes text to path, reading its pictures relative to SourceFolder. text itself is left as it
// is, so that saving again reads the same pictures. Sets LastSavedPath and the folder label.
SaveResult SaveWithImages(Application& app, std::string_view text,
                          const std::filesystem::path& path);

}  // namespace sapwick
