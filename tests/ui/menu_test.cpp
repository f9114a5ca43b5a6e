// The MainMenu on its own (structure, radio groups, clicks), and what the window's menu items
// do: levels, batch modes, the batch folder and the help file.
#include <QMenu>
#include <QMenuBar>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// Builds the menu on a bare menu bar, with no window. The handler records each clicked item and,
// beside it, whether that item was a checked radio item at that moment; for an item outside the
// radio groups the second record is false.
class MainMenuTest : public ::testing::Test {
  protected:
    MainMenuTest() : menu(bar) {
        menu.OnClick([this](int item) {
            clicks.push_back(item);
            checkedWhenClicked.push_back(menu.IsRadio(item) && menu.IsChecked(item));
        });
    }
    // Declared before menu: members are constructed in this order, and menu's constructor takes
    // the bar. The order also destroys menu while the bar still exists.
    QMenuBar bar;
    MainMenu menu;
    std::vector<int> clicks;
    std::vector<bool> checkedWhenClicked;
};

// Each pair is a submenu's head and its items. Item 3 stands in both roles, as an item of submenu
// 0 and as the head of {4, 5}, which is why the bar itself holds only 0, 6, 11 and 15.
TEST_F(MainMenuTest, SubmenusHoldTheirItemsInOrder) {
    const std::pair<int, std::vector<int>> submenus[] = {
        {0, {1, 2, 3}}, {3, {4, 5}}, {6, {7, 8, 9, 10}}, {11, {12, 13, 14}}, {15, {16, 17}},
    };
    for (const auto& [head, items] : submenus) {
        SCOPED_TRACE(head);
        // ASSERT, because the comparison below goes through this pointer.
        ASSERT_NE(menu.Item(head).menu(), nullptr);
        QList<QAction*> expected;
        for (const int item : items)
            expected.push_back(&menu.Item(item));
        EXPECT_EQ(menu.Item(head).menu()->actions(), expected);
    }
    const QList<QAction*> bar_items = {&menu.Item(0), &menu.Item(6), &menu.Item(11),
                                       &menu.Item(15)};
    EXPECT_EQ(bar.actions(), bar_items);
}

TEST_F(MainMenuTest, EveryItemStartsWithABlankCaptionAndUnchecked) {
    for (int item = 0; item < MainMenu::kItemCount; ++item) {
        EXPECT_EQ(menu.Item(item).text(), " ") << item;
        EXPECT_FALSE(menu.IsChecked(item)) << item;
    }
}

TEST_F(MainMenuTest, RadioGroupsUncheckTheirOtherItemsOnly) {
    const std::vector<std::vector<int>> groups = {{4, 5}, {7, 8, 9, 10}, {12, 13, 14}};
    std::vector<int> radios;
    for (const auto& group : groups)
        radios.insert(radios.end(), group.begin(), group.end());
    for (int item = 0; item < MainMenu::kItemCount; ++item) {
        // Checks both directions: the nine listed items are radio items and no other item is.
        EXPECT_EQ(menu.IsRadio(item), std::count(radios.begin(), radios.end(), item) == 1) << item;
    }
    // No item starts checked, so each group gets a check first. Without it the count of one in the
    // other groups would fail. While item 8 is being tried, for example, 5 and 12 have to stay
    // checked.
    menu.CheckRadio(5);
    menu.CheckRadio(10);
    menu.CheckRadio(12);
    for (const auto& group : groups) {
        for (const int item : group) {
            SCOPED_TRACE(item);
            menu.CheckRadio(item);
            for (const int other : group)
                EXPECT_EQ(menu.IsChecked(other), other == item);
            for (const auto& otherGroup : groups) {
                if (&otherGroup == &group) continue;
                const auto checked = std::count_if(otherGroup.begin(), otherGroup.end(),
                                                   [&](int i) { return menu.IsChecked(i); });
                EXPECT_EQ(checked, 1) << "another group lost its check";
            }
        }
    }
}

TEST_F(MainMenuTest, ClickChecksARadioItemBeforeItsHandlerRunsAndAgainWhenChecked) {
    // Checks without a click, so 7 is missing from the expected clicks. The second trigger of 9
    // finds it checked already: the handler still has to run and the check has to stay.
    menu.CheckRadio(7);
    menu.Item(9).trigger();
    menu.Item(9).trigger();
    menu.Item(1).trigger();
    EXPECT_EQ(clicks, (std::vector<int>{9, 9, 1}));
    EXPECT_EQ(checkedWhenClicked, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(menu.IsChecked(9));
    EXPECT_FALSE(menu.IsChecked(7));
}

TEST_F(MainMenuTest, SubmenuHeadsHaveNoHandler) {
    for (const int head : {0, 3, 6, 11, 15})
        menu.Item(head).trigger();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MainMenuTest, CaptionsAndVisibilityAreSetByIndex) {
    menu.SetItemCaption(13, "Approximate");
    menu.SetItemCaption(3, "Language");
    menu.SetItemVisible(3, false);
    EXPECT_EQ(menu.Item(13).text(), "Approximate");
    // The caption of a head is read here as the title of the submenu it opens.
    EXPECT_EQ(menu.Item(3).menu()->title(), "Language");
    EXPECT_FALSE(menu.Item(3).isVisible());
    menu.SetItemVisible(3, true);
    EXPECT_TRUE(menu.Item(3).isVisible());
}

using MenuItemsTest = WindowTest;

// The level is the middle digit of the three: kClean gives "*020*". The window starts at level 1,
// so kApproximate comes last, when choosing it is a real change.
TEST_F(MenuItemsTest, LevelItemsShowTheLevelAndStoreIt) {
    const std::tuple<int, const char*, char> levels[] = {
        {menu_item::kMaximum, "Формат: Максимал. соответствие оригиналу", '0'},
        {menu_item::kClean, "Формат: Очистка документа", '2'},
        {menu_item::kApproximate, "Формат: Приближ. соответствие оригиналу", '1'},
    };
    for (const auto& [item, status, digit] : levels) {
        SCOPED_TRACE(item);
        ClickItem(item);
        EXPECT_TRUE(Window().menu().IsChecked(item));
        EXPECT_EQ(TextOf(Controls().formatPanel), status);
        EXPECT_EQ(ReadBytes(SettingsFile()), std::string("Program Sapwick *0") + digit + "0*\r\n");
    }
}

// Every batch mode is stored as soon as it is chosen, PrefixOpt included.
TEST_F(MenuItemsTest, BatchModeItemsStoreTheMode) {
    // The mode is the last digit. A new window has 0, so kReplaceOriginal is tried after another
    // mode, and kPrefixOpt once from 0 at the start and once more after returning to it.
    const std::pair<int, char> modes[] = {
        {menu_item::kPrefixOpt, '2'},
        {menu_item::kAskEachFile, '1'},
        {menu_item::kReplaceOriginal, '0'},
        {menu_item::kPrefixOpt, '2'},
    };
    for (const auto& [item, digit] : modes) {
        SCOPED_TRACE(item);
        ClickItem(item);
        EXPECT_EQ(ReadBytes(SettingsFile()), std::string("Program Sapwick *01") + digit + "*\r\n");
    }
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(MenuItemsTest, OtherFolderItemChoosesTheFolderAndStoresIt) {
    const std::string folder = (Documents() / "out").string();
    desktop.folderAnswers.push_back(QString::fromStdString(folder));
    ClickItem(menu_item::kOtherFolder);
    EXPECT_TRUE(Window().menu().IsChecked(menu_item::kOtherFolder));
    EXPECT_EQ(App().state.BatchOutputFolder, folder);
    EXPECT_EQ(TextOf(Controls().folder), folder);
    // Mode 3 is the one stored here with a folder, written after the closing asterisk.
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *013*" + folder + "\r\n");
}

TEST_F(MenuItemsTest, OtherFolderItemCancelledKeepsTheFolderAndStillStoresTheSettings) {
    WriteBytes(SettingsFile(), "Program Sapwick *020*/kept/folder\r\n");
    StartWindow();
    // The label is spoiled and the settings file removed, so that the expected values can only
    // come from the click: the label filled again from the state, the file written anew.
    Window().SetLabel(WindowLabel::Folder, "something else");
    std::filesystem::remove(SettingsFile());

    // No value stands for a cancelled dialog. The mode still changes, so "*020*" becomes "*023*"
    // with the level and the folder kept.
    desktop.folderAnswers.push_back(std::nullopt);
    ClickItem(menu_item::kOtherFolder);
    EXPECT_EQ(App().state.BatchOutputFolder, "/kept/folder");
    EXPECT_EQ(TextOf(Controls().folder), "/kept/folder");
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *023*/kept/folder\r\n");
}

TEST_F(MenuItemsTest, HelpFileBesideTheExecutableIsOpened) {
    WriteBytes(ExecutableFolder() / "spk.chm", "help");
    ClickItem(menu_item::kHelp);
    // Guards front(), which is undefined on an empty vector.
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(
        desktop.opened.front(),
        QUrl::fromLocalFile(QString::fromStdString((ExecutableFolder() / "spk.chm").string())));
    EXPECT_TRUE(desktop.notices.isEmpty());
}

// A folder of that name has to count as no help file. With no manual installed either, the search
// ends in the not-found notice.
TEST_F(MenuItemsTest, HelpFolderNamedLikeTheFileIsNoHelpFile) {
    std::filesystem::create_directory(ExecutableFolder() / "spk.chm");
    ClickItem(menu_item::kHelp);
    ASSERT_EQ(desktop.notices.size(), 1);
    EXPECT_TRUE(desktop.notices[0].startsWith("Руководство пользователя не найдено:"));
}

}  // namespace
}  // namespace sapwick::testing
