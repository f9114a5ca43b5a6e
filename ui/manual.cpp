/*
 * Looks for a manual page under each manual folder in turn, in the language's subfolder, and
 * returns the first that is a regular file.
 */
#include "manual.h"

#include <system_error>

namespace sapwick {

const char* ManualLanguageFolder(InterfaceLanguage language) {
    return language == InterfaceLanguage::Russian ? "ru" : "en";
}

std::vector<std::filesystem::path> ManualFolders(const std::filesystem::path& executableFolder) {
    // SAPWICK_MANUAL_FROM_BIN: the install tree's manual folder, relative to its executables.
    return {executableFolder / "manual", executableFolder / SAPWICK_MANUAL_FROM_BIN};
}

std::optional<std::filesystem::path> ManualPage(const std::filesystem::path& executableFolder,
                                                InterfaceLanguage language, std::string_view page) {
    const char* languageFolder = ManualLanguageFolder(language);
    for (const std::filesystem::path& folder : ManualFolders(executableFolder)) {
        // Normalizing works on the text alone: /opt/bin/../doc becomes /opt/doc.
        const std::filesystem::path candidate = (folder / languageFolder / page).lexically_normal();
        // With an error code, a folder that cannot be read counts as a miss instead of throwing.
        std::error_code code;
        if (std::filesystem::is_regular_file(candidate, code)) return candidate;
    }
    return std::nullopt;
}

}  // namespace sapwick
