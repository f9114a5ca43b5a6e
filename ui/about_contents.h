// The texts of the About window in both languages, and the manual pages its links lead to.
#pragma once

#include "interface_language.h"
#include "manual.h"

namespace sapwick::about {

// A link: the title it shows and the page of the user manual it opens. The project has no web
// site or mail address of its own; its manual says where questions and reports go.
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
    const char* otherPrograms;
    const char* mailCaption;
    Link webLink1;
    Link webLink2;
    Link webLink3;
    Link mailLink;
    const char* ok;
};

inline constexpr Texts kRussian{
    "About Sapwick v2.1",
    "Sapwick v2.1",
    "2026",
    "Бесплатно",
    "Окна построены на Qt 6 Widgets",
    "Другие программы ищите на сайтах:",
    "E-mail:",
    {"Руководство", manual_page::kContents},
    {"sapwick-cli", manual_page::kCommandLine},
    {"Уровни и примеры", manual_page::kLevels},
    {"Обратная связь", manual_page::kContact},
    "OK",
};

inline constexpr Texts kEnglish{
    "About Sapwick v2.1",
    "Sapwick v2.1",
    "2026",
    "Free",
    "Windows built with Qt 6 Widgets",
    "Other programs on the sites:",
    "E-mail:",
    {"Manual", manual_page::kContents},
    {"sapwick-cli", manual_page::kCommandLine},
    {"Levels and examples", manual_page::kLevels},
    {"Feedback", manual_page::kContact},
    "OK",
};

inline constexpr const Texts& TextsIn(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? kEnglish : kRussian;
}

}  // namespace sapwick::about
