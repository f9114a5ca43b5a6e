// The two languages of the interface, and the one the window starts in while the settings file
// names none.
#pragma once

#include <string_view>

namespace sapwick {

enum class InterfaceLanguage { Russian, English };

// Russian for a Russian locale name ("ru", "ru_RU.UTF-8", "ru_UA@euro"), English for any other
// ("C", "en_GB.UTF-8", "de_DE", "").
InterfaceLanguage LanguageOfLocale(std::string_view localeName);

// The language of the locale the environment shows messages in: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty.
InterfaceLanguage SystemLanguage();

}  // namespace sapwick
