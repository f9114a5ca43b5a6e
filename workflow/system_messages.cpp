#include "sapwick/workflow/system_messages.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace sapwick {

namespace {

// The names a Russian locale is installed under on the common systems.
std::vector<std::string> RussianLocales() {
    std::vector<std::string> names;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (LanguageOfLocale(value) == InterfaceLanguage::Russian) names.emplace_back(value);
        break;
    }
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "ru_UA.UTF-8", "ru_RU"}) {
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

bool UseSystemMessages(InterfaceLanguage language) {
    // The window shows UTF-8, whatever character set the environment's locale has.
    bind_textdomain_codeset("libc", "UTF-8");
    if (language == InterfaceLanguage::Russian) {
        for (const std::string& name : RussianLocales()) {
            if (std::setlocale(LC_MESSAGES, name.c_str())) return true;
        }
    }
    std::setlocale(LC_MESSAGES, "C");
    return language == InterfaceLanguage::English;
}

}  // namespace sapwick
