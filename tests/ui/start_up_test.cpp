// The window as it starts: checks, captions, visibility, buttons, and the settings file.
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using StartUpTest = WindowTest;

// Returns those of the given items that are checked, in the order given. Comparing the result with
// a list of one item shows both that this item is checked and that no other in its group is.
std::vector<int> CheckedOf(MainMenu& menu, std::initializer_list<int> items) {
    std::vector<int> checked;
    for (const int item : items) {
        if (menu.IsChecked(item)) checked.push_back(item);
    }
    return checked;
}

TEST_F(StartUpTest, WithoutSettingsFileChecksApproximateAndReplaceOriginalAndCreatesTheFile) {
    MainMenu& menu = Window().menu();
    // Neither language item carries a check at the start, although the captions are Russian.
    EXPECT_EQ(CheckedOf(menu, {4, 5}), std::vector<int>{});
    EXPECT_EQ(CheckedOf(menu, {7, 8, 9, 10}), std::vector<int>{menu_item::kReplaceOriginal});
    EXPECT_EQ(CheckedOf(menu, {12, 13, 14}), std::vector<int>{menu_item::kApproximate});
    EXPECT_EQ(TextOf(Controls().folder), "");
    // The middle digit is the formatting level counted from item 12, the last one the batch option
    // counted from item 7. So 010 stands for items 13 and 7, the two defaults checked above; the
    // first digit is the language.
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *010*\r\n");
}

TEST_F(StartUpTest, ShowsTheFileListAndBatchPanelWithBothButtonsDisabled) {
    // The window starts in its batch layout: list and batch panel visible, preview hidden until a
    // single document is opened.
    EXPECT_TRUE(Controls().fileList->isVisible());
    EXPECT_EQ(Controls().fileList->count(), 0);
    EXPECT_TRUE(Controls().batchPanel->isVisible());
    EXPECT_FALSE(Controls().preview->isVisible());
    EXPECT_TRUE(Controls().preview->toPlainText().isEmpty());
    EXPECT_FALSE(Controls().optimize->isEnabled());
    EXPECT_FALSE(Controls().browse->isEnabled());
    EXPECT_EQ(Controls().progress->value(), 0);
    EXPECT_FALSE(App().state.OptimizedOnce);
}

TEST_F(StartUpTest, CaptionsComeFromTheRussianTable) {
    const MainWindowControls& c = Controls();
    // Most of these texts end in a space because their value is added behind it later, as in "Имя
    // файла: sample.htm". Both size labels have the same text; the headings before and after set
    // them apart.
    const std::pair<const QLabel*, std::string> labels[] = {
        {c.fileName, "Имя файла: "},
        {c.sizeBefore, "Размер файла: "},
        {c.tagCount, "Число тегов: "},
        {c.sizeAfter, "Размер файла: "},
        {c.removedBytes, "Удалено байт: "},
        {c.removedTags, "Число удаленных тегов: "},
        {c.beforeHeading, "До обработки:"},
        {c.afterHeading, "После обработки:"},
        {c.batchTitle, "Пакетная обработка:"},
        {c.filesChosen, "Выбрано файлов: "},
        {c.filesOptimized, "Оптимизировано файлов: "},
        {c.saveFolderHeading, "Сохранять в папку: "},
        {c.formatPanel, "Формат: Приближ. соответствие оригиналу"},
        {c.statePanel, "Состояние: Ожидание"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(TextOf(label), text);
    EXPECT_EQ(TextOf(c.optimize), "Оптимизировать");
    EXPECT_EQ(TextOf(c.browse), "Просмотр");
    EXPECT_EQ(Window().windowTitle().toStdString(), "Sapwick v2.1");

    // The position in this array is the item number that Item() and IsChecked() take, so the order
    // must match the menu's numbering. With too few strings the rest would be empty and fail the
    // comparison. Items 15 and 16 have the same text, so only the number tells them apart.
    const std::string items[MainMenu::kItemCount] = {
        "Файл",
        "Открыть",
        "Сохранить",
        "Язык",
        "Русский",
        "Английский",
        "Опции пакетного режима",
        "Замена старого файла новым",
        "Сохранять каждый файл отдельно",
        "Добавлять приставку \"opt-\" к именам",
        "Сохранять в другую папку пакетом",
        "Форматирование",
        "Максимал. соответствие оригиналу",
        "Приближ. соответствие оригиналу",
        "Очистка документа",
        "Помощь",
        "Помощь",
        "О программе",
    };
    for (int item = 0; item < MainMenu::kItemCount; ++item) {
        EXPECT_EQ(Window().menu().Item(item).text().toStdString(), items[item]) << "item " << item;
    }
}

TEST_F(StartUpTest, FileMenuShowsOnlyOpenAndSave) {
    QStringList shown;
    // Actions can be in the menu and hidden; those are passed over, as the test is about what the
    // user sees.
    for (const QAction* action : Window().menu().Item(0).menu()->actions()) {
        if (action->isVisible()) shown.push_back(action->text());
    }
    EXPECT_EQ(shown, QStringList({"Открыть", "Сохранить"}));
}

// One row of the test below: the settings file to start with, the menu items that must then be
// checked, the texts the window must show, and the file as it must stand afterwards.
struct StoredSettings {
    const char* file;
    int levelItem;
    int batchItem;
    const char* folder;
    const char* formatPanel;
    const char* rewritten;  // the file after the start-up write
};

// Stored choices come back; the language digit is not read back and is written as "0".
TEST_F(StartUpTest, RestoresTheStoredChoices) {
    // In the first row, *102* gives level item 12 + 0 = 12 and batch item 7 + 2 = 9, and the text
    // after the second asterisk is the folder. Its language digit 1 comes back as 0, so this is
    // the row whose file changes. The third row, *021*, gives items 14 and 8.
    const StoredSettings cases[] = {
        {"Program Sapwick *102*/data/out\r\n", 12, 9, "/data/out",
         "Формат: Максимал. соответствие оригиналу", "Program Sapwick *002*/data/out\r\n"},
        {"Program Sapwick *013*\r\n", 13, 10, "", "Формат: Приближ. соответствие оригиналу",
         "Program Sapwick *013*\r\n"},
        {"Program Sapwick *021*/\r\n", 14, 8, "/", "Формат: Очистка документа",
         "Program Sapwick *021*/\r\n"},
    };
    for (const StoredSettings& stored : cases) {
        SCOPED_TRACE(stored.file);
        // The settings are read when the window starts, so the file must be in place before
        // StartWindow. It replaces the one written by the window that the fixture had already
        // started.
        WriteBytes(SettingsFile(), stored.file);
        StartWindow();
        EXPECT_TRUE(Window().menu().IsChecked(stored.levelItem));
        EXPECT_TRUE(Window().menu().IsChecked(stored.batchItem));
        // This matters in the first row, whose language digit is 1: the window must come up in
        // Russian all the same, as the caption of Optimize confirms below.
        EXPECT_FALSE(Window().menu().IsChecked(menu_item::kEnglish));
        EXPECT_EQ(TextOf(Controls().folder), stored.folder);
        EXPECT_EQ(TextOf(Controls().formatPanel), stored.formatPanel);
        EXPECT_EQ(TextOf(Controls().optimize), "Оптимизировать");
        EXPECT_EQ(ReadBytes(SettingsFile()), stored.rewritten);
    }
}

// SaveScreenshot compares pixels and cannot tell whether a text is the right one, so the texts are
// checked here first. They are ASSERTs, so that no picture is written of a window in the wrong
// state.
TEST_F(StartUpTest, Screenshot) {
    const MainWindowControls& c = Controls();
    ASSERT_EQ(TextOf(c.formatPanel), "Формат: Приближ. соответствие оригиналу");
    ASSERT_EQ(TextOf(c.statePanel), "Состояние: Ожидание");
    ASSERT_EQ(TextOf(c.batchTitle), "Пакетная обработка:");
    ASSERT_EQ(TextOf(c.optimize), "Оптимизировать");
    ASSERT_EQ(Window().menuBar()->actions().front()->text().toStdString(), "Файл");
    // Labels without a value yet can be listed because their captions alone give ink to compare.
    // The preview is left out: it is hidden at the start, and SaveScreenshot expects each widget
    // named to be visible.
    SaveScreenshot(
        Window(), "start-up",
        {Window().menuBar(), c.beforeHeading, c.afterHeading, c.fileName, c.sizeBefore, c.tagCount,
         c.sizeAfter, c.removedBytes, c.removedTags, c.batchTitle, c.filesChosen, c.filesOptimized,
         c.saveFolderHeading, c.optimize, c.browse, c.formatPanel, c.statePanel});
}

}  // namespace
}  // namespace sapwick::testing
