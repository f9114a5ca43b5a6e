// The interface languages: the one the window starts in, the Language items, and that everything
// shown is in the chosen one (the dialogs' filter, Qt's texts, the system's error texts).
#include <QPushButton>

#include "russian_locale.h"
#include "scoped_environment.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using LanguageTest = WindowTest;

const std::string kEnglishItems[MainMenu::kItemCount] = {
    "File",
    "Open file",
    "Save file",
    "Language",
    "Russian",
    "English",
    "Options of the packet mode",
    "Change the old file new",
    "Save each file individually",
    "Prefix \"opt-\" to names of the files",
    "Save in other directory by package",
    "Formatting",
    "Maximum correspondence to original",
    "Drawn near correspondence to original",
    "Clear of documents",
    "Help",
    "Help",
    "About program",
};

TEST_F(LanguageTest, EnglishAndBackToRussian) {
    OpenFiles({Sample()});
    ClickItem(menu_item::kEnglish);
    const MainWindowControls& c = Controls();
    MainMenu& menu = Window().menu();
    EXPECT_TRUE(menu.IsChecked(menu_item::kEnglish));
    EXPECT_FALSE(menu.IsChecked(menu_item::kRussian));
    for (int item = 0; item < MainMenu::kItemCount; ++item) {
        EXPECT_EQ(menu.Item(item).text().toStdString(), kEnglishItems[item]) << "item " << item;
    }
    const std::pair<const QLabel*, std::string> labels[] = {
        {c.fileName, "File name: "},    // the opened file's name is replaced
        {c.sizeBefore, "File size: "},  // and so is its size
        {c.tagCount, "Number all tags: "},
        {c.sizeAfter, "File size: "},
        {c.removedBytes, "Remote bytes: "},
        {c.removedTags, "Remote all tags: "},
        {c.beforeHeading, "Before processing:"},
        {c.afterHeading, "After processing:"},
        {c.batchTitle, "Packet processing:"},
        {c.filesChosen, "Files is Chose: "},
        {c.filesOptimized, "Optimized files: "},
        {c.saveFolderHeading, "Save in directory: "},
        // The level stays in view, not a bare "Formatting: ".
        {c.formatPanel, "Formatting: Drawn near correspondence to original"},
        {c.statePanel, "Condition of the processing: Waiting"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(TextOf(label), text);
    EXPECT_EQ(TextOf(c.optimize), "Optimize");
    EXPECT_EQ(TextOf(c.browse), "Browse");
    EXPECT_EQ(desktop.language, InterfaceLanguage::English);
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *110*\r\n");

    ClickItem(menu_item::kMaximum);
    ClickItem(menu_item::kRussian);
    EXPECT_TRUE(menu.IsChecked(menu_item::kRussian));
    EXPECT_FALSE(menu.IsChecked(menu_item::kEnglish));
    EXPECT_EQ(menu.Item(menu_item::kOpen).text().toStdString(), "Открыть");
    EXPECT_EQ(TextOf(c.fileName), "Имя файла: ");
    EXPECT_EQ(TextOf(c.formatPanel), "Формат: Максимал. соответствие оригиналу");
    EXPECT_EQ(TextOf(c.statePanel), "Состояние: Ожидание");
    EXPECT_EQ(TextOf(c.optimize), "Оптимизировать");
    EXPECT_EQ(desktop.language, InterfaceLanguage::Russian);
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *000*\r\n");
}

// The Language submenu is there to be found, in the File menu.
TEST_F(LanguageTest, TheLanguageItemsAreShown) {
    MainMenu& menu = Window().menu();
    EXPECT_TRUE(menu.Item(menu_item::kLanguage).isVisible());
    EXPECT_TRUE(menu.Item(menu_item::kRussian).isVisible());
    EXPECT_TRUE(menu.Item(menu_item::kEnglish).isVisible());
    EXPECT_TRUE(menu.IsChecked(menu_item::kRussian));
}

TEST_F(LanguageTest, TheChosenLanguageIsKeptAcrossARestart) {
    ClickItem(menu_item::kEnglish);
    StartWindow();
    EXPECT_TRUE(Window().menu().IsChecked(menu_item::kEnglish));
    EXPECT_EQ(TextOf(Controls().optimize), "Optimize");
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *110*\r\n");

    // A system in English does not undo a Russian choice.
    ClickItem(menu_item::kRussian);
    systemLanguage = InterfaceLanguage::English;
    StartWindow();
    EXPECT_TRUE(Window().menu().IsChecked(menu_item::kRussian));
    EXPECT_EQ(TextOf(Controls().optimize), "Оптимизировать");
}

// A settings file of an older version, which always wrote "0" there, starts in Russian as that
// version did.
TEST_F(LanguageTest, AnOldSettingsFileStartsInRussian) {
    WriteBytes(SettingsFile(), "Program Sapwick *023*/out\r\n");
    systemLanguage = InterfaceLanguage::English;
    StartWindow();
    EXPECT_TRUE(Window().menu().IsChecked(menu_item::kRussian));
    EXPECT_TRUE(Window().menu().IsChecked(menu_item::kClean));
    EXPECT_TRUE(Window().menu().IsChecked(menu_item::kOtherFolder));
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *023*/out\r\n");
}

// Run once in each locale: without a settings file the window starts in the locale's language,
// everything in it is of that language, and the settings file records it.
struct LocaleCase {
    const char* locale;
    InterfaceLanguage language;
};

class LanguageOfTheLocaleTest : public WindowTest,
                                public ::testing::WithParamInterface<LocaleCase> {
  protected:
    void SetUp() override {
        // Started anew below, once the environment says the locale.
        WindowTest::SetUp();
        all_.emplace("LC_ALL", GetParam().locale);
        systemLanguage = SystemLanguage();
        fs::remove(SettingsFile());
        StartWindow();
    }
    void TearDown() override {
        WindowTest::TearDown();
        all_.reset();
    }

  private:
    std::optional<ScopedEnvironment> all_;
};

TEST_P(LanguageOfTheLocaleTest, TheWindowStartsInTheLanguageOfTheLocale) {
    const bool english = GetParam().language == InterfaceLanguage::English;
    MainMenu& menu = Window().menu();
    EXPECT_EQ(menu.IsChecked(menu_item::kEnglish), english);
    EXPECT_EQ(menu.IsChecked(menu_item::kRussian), !english);
    EXPECT_EQ(menu.Item(menu_item::kOpen).text().toStdString(), english ? "Open file" : "Открыть");
    EXPECT_EQ(TextOf(Controls().formatPanel),
              english ? "Formatting: Drawn near correspondence to original"
                      : "Формат: Приближ. соответствие оригиналу");
    EXPECT_EQ(TextOf(Controls().statePanel),
              english ? "Condition of the processing: Waiting" : "Состояние: Ожидание");
    EXPECT_EQ(desktop.language, GetParam().language);
    EXPECT_EQ(ReadBytes(SettingsFile()),
              english ? "Program Sapwick *110*\r\n" : "Program Sapwick *010*\r\n");
}

// The reason a document cannot be read is the system's, in the language of the window where
// the C library has it in that language.
TEST_P(LanguageOfTheLocaleTest, TheSystemsReasonIsInTheLanguageOfTheWindow) {
    const char* path = std::getenv("LOCPATH");
    ScopedEnvironment keep("LOCPATH", path ? std::optional<std::string>(path) : std::nullopt);
    if (!UseTestRussianLocale(SAPWICK_BINARY_DIR)) {
        GTEST_SKIP() << "no Russian locale can be made here (localedef, ru_RU)";
    }
    const bool english = GetParam().language == InterfaceLanguage::English;
    // The messages locale is set as the language is filled: again, now that it can be found.
    ClickItem(english ? menu_item::kEnglish : menu_item::kRussian);
    const fs::path missing = Documents() / "missing.htm";
    OpenFiles({missing});
    ASSERT_FALSE(desktop.notices.isEmpty());
    EXPECT_EQ(desktop.notices.back().toStdString(),
              english
                  ? "Cannot read the file:\r\n" + missing.string() + " (No such file or directory)"
                  : "Не удалось прочитать файл:\r\n" + missing.string() +
                        " (Нет такого файла или каталога)");
    ClickItem(menu_item::kEnglish);  // leaves the process's messages in English
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageOfTheLocaleTest,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", InterfaceLanguage::Russian},
                                           LocaleCase{"en_US.UTF-8", InterfaceLanguage::English},
                                           LocaleCase{"C", InterfaceLanguage::English}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                             return std::string(info.param.locale == std::string("C") ? "C"
                                                : info.param.language == InterfaceLanguage::English
                                                    ? "English"
                                                    : "Russian");
                         });

}  // namespace
}  // namespace sapwick::testing
