// The user manual: HTML pages in a folder per language ("ru", "en"), beside the executable
// (the build copies it into build/bin/manual) or where the install tree keeps it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "qt_translations.h"

namespace sapwick {

// The pages the window links to.
namespace manual_page {
inline constexpr char kContents[] = "index.html";
inline constexpr char kLevels[] = "levels.html";
inline constexpr char kCommandLine[] = "command-line.html";
inline constexpr char kContact[] = "contact.html";
}  // namespace manual_page

// The folder of a language's pages inside a manual folder: "ru" or "en".
const char* ManualLanguageFolder(InterfaceLanguage language);

// The folders the manual is looked for in, in order.
std::vector<std::filesystem::path> ManualFolders(const std::filesystem::path& executableFolder);

// The page of the manual in language, or nullopt when no manual holds it.
std::optional<std::filesystem::path> ManualPage(const std::filesystem::path& executableFolder,
                                                InterfaceLanguage language, std::string_view page);

}  // namespace sapwick
