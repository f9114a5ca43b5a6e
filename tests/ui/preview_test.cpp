// The preview shows the document and nothing else: it takes no edits (Optimize and Save would
// throw them away without a word), its text can be selected and copied, and Tab moves on.
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using PreviewTest = WindowTest;

TEST_F(PreviewTest, TakesNoEditsButItsTextCanBeSelectedAndCopied) {
    OpenFiles({Sample()});
    QPlainTextEdit& preview = *Controls().preview;
    const QString shown = preview.toPlainText();
    preview.setFocus();
    ASSERT_TRUE(preview.hasFocus());
    QWindow* keyboard = Window().windowHandle();
    QTest::keyClicks(&preview, "typed");
    QTest::keyClick(keyboard, Qt::Key_Return);
    QTest::keyClick(keyboard, Qt::Key_Delete);
    QTest::keyClick(keyboard, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(preview.toPlainText(), shown);
    EXPECT_TRUE(preview.isReadOnly());

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(keyboard, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keyboard, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
}

TEST_F(PreviewTest, TabMovesTheFocusOnInsteadOfInsertingATab) {
    OpenFiles({Sample()});
    QPlainTextEdit& preview = *Controls().preview;
    const QString shown = preview.toPlainText();
    preview.setFocus();
    QTest::keyClick(Window().windowHandle(), Qt::Key_Tab);
    EXPECT_FALSE(preview.hasFocus());
    EXPECT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(Window().windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(preview.hasFocus());
    EXPECT_EQ(preview.toPlainText(), shown);
}

}  // namespace
}  // namespace sapwick::testing
