#include "sapwick/workflow/interface_language.h"

#include <cstdlib>

namespace sapwick {

InterfaceLanguage LanguageOfLocale(std::string_view localeName) {
    // The language is what stands before the territory, the codeset and the modifier.
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
    return language == "ru" ? InterfaceLanguage::Russian : InterfaceLanguage::English;
}

InterfaceLanguage SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageOfLocale(value);
    }
    return InterfaceLanguage::English;
}

}  // namespace sapwick
