// A Russian locale for the tests of texts the C library gives in the interface's language. The
// machine need not have one installed: it is made once with localedef into the build folder and
// found through LOCPATH, so that nothing of the system is changed.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace sapwick::testing {

inline constexpr char kRussianLocale[] = "ru_RU.UTF-8";

// Sets LOCPATH to a folder holding ru_RU.UTF-8, made there when missing. nullopt when it cannot
// be made (no localedef, no ru_RU definition): the caller skips its test with the reason.
inline std::optional<std::string> UseTestRussianLocale(const std::filesystem::path& buildFolder) {
    const std::filesystem::path folder = buildFolder / "test-locales";
    std::error_code code;
    if (!std::filesystem::is_directory(folder / kRussianLocale, code)) {
        // Made aside and renamed, so that tests running at once never see half a locale.
        std::filesystem::create_directories(folder, code);
        const std::filesystem::path aside =
            folder / ("making-" + std::to_string(::getpid()) + "-" + kRussianLocale);
        const std::string command =
            "localedef -i ru_RU -f UTF-8 '" + aside.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !std::filesystem::is_directory(aside, code)) {
            std::filesystem::remove_all(aside, code);
            return std::nullopt;
        }
        std::filesystem::rename(aside, folder / kRussianLocale, code);
        if (code) std::filesystem::remove_all(aside, code);  // made by another test meanwhile
    }
    setenv("LOCPATH", folder.c_str(), 1);
    return std::string(kRussianLocale);
}

}  // namespace sapwick::testing
