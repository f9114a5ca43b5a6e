// The texts of the About window in both languages, and the manual pages its links lead to.
#pragma once

#include "manual.h"
#include "sapwick/version.h"
#include "sapwick/workflow/interface_language.h"

namespace sapwick::about {

// A link: the title of the page of the user manual it opens, and that page. The project has no
// web site or mail address of its own; its manual says where questions and reports go, so every
// link is a page of it and says so.
struct Link {
    const char* caption;
    const char* page;
};

struct Texts {
    const char* caption;
    const char* title;
    const char* releaseYears;
    const char* distributionTerms;
    const char* credit;
    Link manual;              // the manual's contents
    const char* manualPages;  // the heading of the links below
    Link pages[3];
    const char* ok;
};

inline constexpr Texts kRussian{
    "About Sapwick v" SAPWICK_VERSION,
    "Sapwick v" SAPWICK_VERSION,
    "2026",
    "Бесплатно",
    "Окна построены на Qt 6 Widgets",
    {"Руководство пользователя", manual_page::kContents},
    "Страницы руководства:",
    {{"Командная строка", manual_page::kCommandLine},
     {"Уровни и примеры", manual_page::kLevels},
     {"Обратная связь", manual_page::kContact}},
    "OK",
};

inline constexpr Texts kEnglish{
    "About Sapwick v" SAPWICK_VERSION,
    "Sapwick v" SAPWICK_VERSION,
    "2026",
    "Free",
    "Windows built with Qt 6 Widgets",
    {"User manual", manual_page::kContents},
    "Pages of the manual:",
    {{"Command line", manual_page::kCommandLine},
     {"Levels and examples", manual_page::kLevels},
     {"Feedback", manual_page::kContact}},
    "OK",
};

inline constexpr const Texts& TextsIn(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? kEnglish : kRussian;
}

}  // namespace sapwick::about
