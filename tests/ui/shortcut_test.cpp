// The keys of a desktop tool: Ctrl+O, Ctrl+S and F1 on the menu items, Ctrl+Enter on Optimize.
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using ShortcutTest = WindowTest;

TEST_F(ShortcutTest, MenuItemsShowTheirKeys) {
    // The fixture has already started the window, so the keys are read from the finished menu.
    MainMenu& menu = Window().menu();
    EXPECT_EQ(menu.Item(menu_item::kOpen).shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(menu.Item(menu_item::kSave).shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(menu.Item(menu_item::kHelp).shortcut(), QKeySequence("F1"));
}

TEST_F(ShortcutTest, KeysRunTheirCommands) {
    // The native window handle exists because StartWindow has shown the window; before that it
    // would be null.
    QWindow* keyboard = Window().windowHandle();
    // The answer is queued before the key is pressed, since the dialog takes it while the key is
    // being handled.
    desktop.openAnswers.push_back(QStringList{QString::fromStdString(Sample().string())});
    QTest::keyClick(keyboard, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(TextOf(Controls().fileName), "Имя файла: sample.htm");

    QTest::keyClick(keyboard, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Обработка закончена");
    // Qt tells the main Return key from the Enter key of the number pad, so both are pressed.
    QTest::keyClick(keyboard, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Обработка закончена");

    const fs::path saved = Documents() / "saved.htm";
    desktop.saveAnswers.push_back(QString::fromStdString(saved.string()));
    QTest::keyClick(keyboard, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::is_regular_file(saved));

    QTest::keyClick(keyboard, Qt::Key_F1);
    // The manual was not installed in the executable's folder, so F1 ends in a notice. A count of
    // one also shows that the commands before it gave none.
    ASSERT_EQ(desktop.notices.size(), 1);
    EXPECT_TRUE(desktop.notices[0].startsWith("Руководство пользователя не найдено:"));
}

// Ctrl+Enter does nothing while Optimize is disabled (before any Open).
TEST_F(ShortcutTest, CtrlEnterOnlyWhenOptimizeCanRun) {
    // Ends the test if the button is enabled, as the key press would then prove nothing.
    ASSERT_FALSE(Controls().optimize->isEnabled());
    QTest::keyClick(Window().windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Ожидание");
    EXPECT_TRUE(desktop.notices.isEmpty());
}

}  // namespace
}  // namespace sapwick::testing
