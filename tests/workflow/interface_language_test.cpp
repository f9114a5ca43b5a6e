// The language the window starts in, and the C library's error texts in the interface's language.
#include "sapwick/workflow/interface_language.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "russian_locale.h"
#include "sapwick/workflow/system_messages.h"
#include "scoped_environment.h"

namespace sapwick::testing {
namespace {

TEST(InterfaceLanguageTest, RussianForRussianLocalesEnglishForAnyOther) {
    const struct {
        const char* locale;
        InterfaceLanguage language;
    } cases[] = {
        {"ru", InterfaceLanguage::Russian},
        {"ru_RU.UTF-8", InterfaceLanguage::Russian},
        {"ru_UA@euro", InterfaceLanguage::Russian},
        {"ru.KOI8-R", InterfaceLanguage::Russian},
        {"en_GB.UTF-8", InterfaceLanguage::English},
        {"C", InterfaceLanguage::English},
        {"C.UTF-8", InterfaceLanguage::English},
        {"POSIX", InterfaceLanguage::English},
        {"", InterfaceLanguage::English},
        {"rus", InterfaceLanguage::English},
        {"de_DE", InterfaceLanguage::English},
        {"en_RU.UTF-8", InterfaceLanguage::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

// As the C library takes them: LC_ALL over LC_MESSAGES over LANG; an empty one does not count.
TEST(InterfaceLanguageTest, TheSystemLanguageIsThatOfTheMessagesLocale) {
    const struct {
        std::optional<std::string> all, messages, lang;
        InterfaceLanguage language;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, InterfaceLanguage::English},
        {std::nullopt, std::nullopt, "ru_RU.UTF-8", InterfaceLanguage::Russian},
        {std::nullopt, "en_US.UTF-8", "ru_RU.UTF-8", InterfaceLanguage::English},
        {"ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", InterfaceLanguage::Russian},
        {"", "", "ru_RU.UTF-8", InterfaceLanguage::Russian},
        {"C", std::nullopt, "ru_RU.UTF-8", InterfaceLanguage::English},
    };
    for (const auto& c : cases) {
        ScopedEnvironment all("LC_ALL", c.all);
        ScopedEnvironment messages("LC_MESSAGES", c.messages);
        ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(SystemLanguage(), c.language)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " "
            << c.lang.value_or("-");
    }
}

// The reason a file could not be read comes from strerror: in a Russian window it is Russian,
// as UTF-8 even where the character set of the process is ASCII (as here, never set).
TEST(SystemMessagesTest, ErrorTextsFollowTheInterfaceLanguage) {
    const char* path = std::getenv("LOCPATH");
    ScopedEnvironment keep("LOCPATH", path ? std::optional<std::string>(path) : std::nullopt);
    const std::optional<std::string> russian = UseTestRussianLocale(SAPWICK_BINARY_DIR);
    if (!russian) GTEST_SKIP() << "no Russian locale can be made here (localedef, ru_RU)";
    ScopedEnvironment all("LC_ALL", std::nullopt);
    ScopedEnvironment messages("LC_MESSAGES", std::nullopt);
    ScopedEnvironment lang("LANG", "en_US.UTF-8");
    ScopedEnvironment language("LANGUAGE", std::nullopt);

    ASSERT_TRUE(UseSystemMessages(InterfaceLanguage::Russian));
    EXPECT_STREQ(std::strerror(ENOENT), "Нет такого файла или каталога");
    EXPECT_STREQ(std::strerror(EACCES), "Отказано в доступе");

    EXPECT_TRUE(UseSystemMessages(InterfaceLanguage::English));
    EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory");
    std::setlocale(LC_MESSAGES, "C");
}

// Without a Russian locale the texts stay English, and the window still starts.
TEST(SystemMessagesTest, WithoutARussianLocaleTheTextsStayEnglish) {
    ScopedEnvironment path("LOCPATH",
                           (std::filesystem::temp_directory_path() / "no-locales").string());
    ScopedEnvironment all("LC_ALL", std::nullopt);
    ScopedEnvironment lang("LANG", "ru_RU.UTF-8");
    EXPECT_FALSE(UseSystemMessages(InterfaceLanguage::Russian));
    EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory");
}

}  // namespace
}  // namespace sapwick::testing
