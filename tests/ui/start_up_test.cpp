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

// Returns the checked items in the order given. Comparing the result with a list of one item
// therefore shows both that this item is checked and that the others of its group are not.
std::vector<int> CheckedOf(MainMenu& menu, std::initializer_list<int> items) {
    std::vector<int> checked;
    for (const int item : items) {
        if (menu.IsChecked(item)) checked.push_back(item);
    }
    return checked;
}

TEST_F(StartUpTest, WithoutSettingsFileChecksApproximateAndReplaceOriginalAndCreatesTheFile) {
    MainMenu& menu = Window().menu();
    // The numbers are positions in the menu's item list: 4 and 5 are the languages, 7 to 10 the
    // batch options, 12 to 14 the formatting levels.
    EXPECT_EQ(CheckedOf(menu, {4, 5}), std::vector<int>{menu_item::kRussian});
    EXPECT_EQ(CheckedOf(menu, {7, 8, 9, 10}), std::vector<int>{menu_item::kReplaceOriginal});
    EXPECT_EQ(CheckedOf(menu, {12, 13, 14}), std::vector<int>{menu_item::kApproximate});
    EXPECT_EQ(TextOf(Controls().folder), "");
    // The file did not exist when SetUp started the window, so these bytes come from the start
    // itself. The digits are language, level and batch option, each counted from the first item of
    // its group: 0, 1, 0 stand for items 4, 13 and 7.
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *010*\r\n");
}

TEST_F(StartUpTest, ShowsTheFileListAndBatchPanelWithBothButtonsDisabled) {
    EXPECT_TRUE(Controls().fileList->isVisible());
    EXPECT_EQ(Controls().fileList->count(), 0);
    EXPECT_TRUE(Controls().batchPanel->isVisible());
    // The preview is hidden as well as empty at the start; the file list and the batch panel are
    // what the user sees.
    EXPECT_FALSE(Controls().preview->isVisible());
    EXPECT_TRUE(Controls().preview->toPlainText().isEmpty());
    EXPECT_FALSE(Controls().optimize->isEnabled());
    EXPECT_FALSE(Controls().browse->isEnabled());
    EXPECT_EQ(Controls().progress->value(), 0);
    EXPECT_FALSE(App().state.OptimizedOnce);
}

TEST_F(StartUpTest, CaptionsComeFromTheRussianTable) {
    const MainWindowControls& c = Controls();
    // The captions that end in a space are prefixes: once a file is open its value follows, as in
    // "Имя файла: sample.htm". Here they must stand without a value.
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

    // The position in this array is the item number, so the order matters as much as the wording.
    // Headings take numbers too: "Файл" is 0 and "Язык" is 3. If kItemCount grew without a new
    // entry here, the missing one would be an empty string and the comparison would fail for an
    // item that has a caption.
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

TEST_F(StartUpTest, FileMenuShowsOpenSaveTheRecentFilesAndTheLanguages) {
    QStringList shown;
    // Item 0 is the "Файл" heading, whose submenu is walked in display order. Hidden actions are
    // left out. "Недавние файлы" has no number among the menu items, so this test is the one that
    // covers its place.
    for (const QAction* action : Window().menu().Item(0).menu()->actions()) {
        if (action->isVisible()) shown.push_back(action->text());
    }
    EXPECT_EQ(shown, QStringList({"Открыть", "Сохранить", "Недавние файлы", "Язык"}));
}

// One start with a given settings file: the bytes stored before it, the menu items that must be
// checked after it, the texts the window must show and the bytes the file must hold in the end.
struct StoredSettings {
    const char* file;
    int languageItem;
    int levelItem;
    int batchItem;
    const char* folder;
    const char* formatPanel;
    const char* optimize;
    const char* rewritten;  // the file after the start-up write
};

// Stored choices come back, the language among them.
TEST_F(StartUpTest, RestoresTheStoredChoices) {
    const StoredSettings cases[] = {
        {"Program Sapwick *102*/data/out\r\n", 5, 12, 9, "/data/out",
         "Formatting: Maximum correspondence to original", "Optimize",
         "Program Sapwick *102*/data/out\r\n"},
        {"Program Sapwick *013*\r\n", 4, 13, 10, "", "Формат: Приближ. соответствие оригиналу",
         "Оптимизировать", "Program Sapwick *013*\r\n"},
        {"Program Sapwick *021*/\r\n", 4, 14, 8, "/", "Формат: Очистка документа", "Оптимизировать",
         "Program Sapwick *021*/\r\n"},
        // A file cut short gives the defaults, not Clean and "other folder" read from its line
        // end.
        {"Program Sapwick *0", 4, 13, 7, "", "Формат: Приближ. соответствие оригиналу",
         "Оптимизировать", "Program Sapwick *010*\r\n"},
    };
    for (const StoredSettings& stored : cases) {
        SCOPED_TRACE(stored.file);
        // The file has to be in place before StartWindow, because the choices are restored during
        // the start. Each round overwrites what the round before left.
        WriteBytes(SettingsFile(), stored.file);
        StartWindow();
        EXPECT_TRUE(Window().menu().IsChecked(stored.languageItem));
        EXPECT_TRUE(Window().menu().IsChecked(stored.levelItem));
        EXPECT_TRUE(Window().menu().IsChecked(stored.batchItem));
        EXPECT_EQ(TextOf(Controls().folder), stored.folder);
        EXPECT_EQ(TextOf(Controls().formatPanel), stored.formatPanel);
        EXPECT_EQ(TextOf(Controls().optimize), stored.optimize);
        EXPECT_EQ(ReadBytes(SettingsFile()), stored.rewritten);
    }
}

// The notice came before the window, as a bare "PATH (reason)": the texts were not filled yet.
TEST_F(StartUpTest, ANoticeAboutTheSettingsFileHasItsHeadingAndComesOnceTheWindowIsShown) {
    // SetUp has already started a window, which created the settings file, so that file must go
    // before a folder can take its name.
    fs::remove(SettingsFile());
    fs::create_directory(SettingsFile());  // cannot be written as a file
    // Leaves just the notices of the restart to be counted.
    desktop.notices.clear();
    StartWindow();
    ASSERT_EQ(desktop.notices.size(), 1);
    EXPECT_TRUE(desktop.notices[0].startsWith(
        QString::fromStdString("Не удалось записать файл:\r\n" + SettingsFile().string() + " (")))
        << desktop.notices[0].toStdString();
    // This list was not cleared with the notices, so a size of one also shows that the first start
    // in SetUp gave no notice.
    ASSERT_EQ(desktop.windowShownAtNotice.size(), 1u);
    // The flag was taken at the moment of the notice, so it tells the order of the two events,
    // which looking at the window now could not.
    EXPECT_TRUE(desktop.windowShownAtNotice[0]);
    fs::remove(SettingsFile());
}

TEST_F(StartUpTest, ScreenshotsInBothLanguages) {
    const struct {
        InterfaceLanguage system;
        const char* name;
        const char* formatPanel;
        const char* statePanel;
        const char* batchTitle;
        const char* optimize;
        const char* file;
    } languages[] = {
        {InterfaceLanguage::Russian, "start-up", "Формат: Приближ. соответствие оригиналу",
         "Состояние: Ожидание", "Пакетная обработка:", "Оптимизировать", "Файл"},
        {InterfaceLanguage::English, "start-up-english",
         "Formatting: Drawn near correspondence to original",
         "Condition of the processing: Waiting", "Packet processing:", "Optimize", "File"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        // The system language counts only when there is no settings file. The start in SetUp, and
        // then the first round, each leave one behind, and without this removal its stored
        // language would apply to the English round.
        fs::remove(SettingsFile());
        systemLanguage = language.system;
        StartWindow();
        const MainWindowControls& c = Controls();
        // SaveScreenshot checks that the captions are drawn but not what they say, so the wording
        // is checked first. A mismatch ends the test before a picture is written.
        ASSERT_EQ(TextOf(c.formatPanel), language.formatPanel);
        ASSERT_EQ(TextOf(c.statePanel), language.statePanel);
        ASSERT_EQ(TextOf(c.batchTitle), language.batchTitle);
        ASSERT_EQ(TextOf(c.optimize), language.optimize);
        ASSERT_EQ(Window().menuBar()->actions().front()->text().toStdString(), language.file);
        // The name becomes the PNG's file name, so the two languages need different names to keep
        // both pictures.
        SaveScreenshot(Window(), language.name,
                       {Window().menuBar(), c.beforeHeading, c.afterHeading, c.fileName,
                        c.sizeBefore, c.tagCount, c.sizeAfter, c.removedBytes, c.removedTags,
                        c.batchTitle, c.filesChosen, c.filesOptimized, c.saveFolderHeading,
                        c.optimize, c.browse, c.formatPanel, c.statePanel});
    }
}

}  // namespace
}  // namespace sapwick::testing
