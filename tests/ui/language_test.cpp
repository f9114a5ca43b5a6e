// The hidden Language items: English captions everywhere, and back to Russian.
#include <QPushButton>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using LanguageTest = WindowTest;

TEST_F(LanguageTest, EnglishAndBackToRussian) {
    // Opening a file first gives the name and size labels a value, so the checks below can tell
    // that the switch resets them to their bare captions.
    OpenFiles({Sample()});
    ClickItem(menu_item::kEnglish);
    const MainWindowControls& c = Controls();
    MainMenu& menu = Window().menu();
    EXPECT_TRUE(menu.IsChecked(menu_item::kEnglish));
    EXPECT_FALSE(menu.IsChecked(menu_item::kRussian));
    // The position in the array is the item number, so an entry added or moved shifts each caption
    // after it. The two "Help" entries are the submenu head, 15, and the item inside it, 16.
    const std::string english[MainMenu::kItemCount] = {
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
    for (int item = 0; item < MainMenu::kItemCount; ++item) {
        EXPECT_EQ(menu.Item(item).text().toStdString(), english[item]) << "item " << item;
    }
    // Labels that normally end in a value are expected with the caption alone. The state panel is
    // the exception: it must show the waiting state in the new language.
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
        {c.formatPanel, "Formatting: "},
        {c.statePanel, "Condition of the processing: Waiting"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(TextOf(label), text);
    EXPECT_EQ(TextOf(c.optimize), "Optimize");
    EXPECT_EQ(TextOf(c.browse), "Browse");
    // The three digits are language, level and batch mode. Choosing English changes the first to 1
    // and writes the file at once, with level 1 and mode 0 as they were.
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *110*\r\n");

    // Switching back must move the check mark, translate the captions again and store 0 as the
    // first digit.
    ClickItem(menu_item::kRussian);
    EXPECT_TRUE(menu.IsChecked(menu_item::kRussian));
    EXPECT_FALSE(menu.IsChecked(menu_item::kEnglish));
    EXPECT_EQ(menu.Item(menu_item::kOpen).text().toStdString(), "Открыть");
    // The document opened at the start was sample.htm, but its name does not return with the
    // Russian caption.
    EXPECT_EQ(TextOf(c.fileName), "Имя файла: ");
    EXPECT_EQ(TextOf(c.formatPanel), "Формат: ");
    EXPECT_EQ(TextOf(c.statePanel), "Состояние: Ожидание");
    EXPECT_EQ(TextOf(c.optimize), "Оптимизировать");
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *010*\r\n");
}

// The help message is the same in both languages.
TEST_F(LanguageTest, HelpMessageStaysRussian) {
    // The language must be switched before Help is clicked, otherwise the Russian text would prove
    // nothing. No manual is installed here, so the click ends in the message.
    ClickItem(menu_item::kEnglish);
    ClickItem(menu_item::kHelp);
    EXPECT_EQ(desktop.notices, QStringList{"Файл справки 'spk.chm' не найден!"});
}

}  // namespace
}  // namespace sapwick::testing
