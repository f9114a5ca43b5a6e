// The texts of the About window and the manual pages its links lead to, in one place.
#pragma once

#include "manual.h"
#include "sapwick/version.h"

namespace sapwick::about {

inline constexpr char kCaption[] = "About Sapwick v" SAPWICK_VERSION;
inline constexpr char kTitle[] = "Sapwick v" SAPWICK_VERSION;
inline constexpr char kReleaseYears[] = "2026";
inline constexpr char kDistributionTerms[] = "Бесплатно";
inline constexpr char kCredit[] = "Окна построены на Qt 6 Widgets";
inline constexpr char kOtherPrograms[] = "Другие программы ищите на сайтах:";
inline constexpr char kMailCaption[] = "E-mail:";
inline constexpr char kOk[] = "OK";

// A link: the title it shows and the page of the user manual it opens. The project has no web
// site or mail address of its own; its manual says where questions and reports go.
struct Link {
    const char* caption;
    const char* page;
};

inline constexpr Link kWebLink1{"Руководство", manual_page::kContents};
inline constexpr Link kWebLink2{"sapwick-cli", manual_page::kCommandLine};
inline constexpr Link kWebLink3{"Уровни и примеры", manual_page::kLevels};
inline constexpr Link kMailLink{"Обратная связь", manual_page::kContact};

}  // namespace sapwick::about
