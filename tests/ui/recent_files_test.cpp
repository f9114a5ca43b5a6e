// File > Recent files: the documents opened last, kept across restarts and opened again from the
// menu.
#include <QMenu>
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using RecentFilesTest = WindowTest;

QStringList Entries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries.push_back(action->text());
    return entries;
}

TEST_F(RecentFilesTest, AnOpenedDocumentIsOfferedAgainAfterARestart) {
    QMenu& recent = Window().recentFiles().Menu();
    EXPECT_EQ(recent.title(), "Недавние файлы");
    EXPECT_FALSE(recent.isEnabled()) << "nothing opened yet";
    const fs::path second = CopySample("second & third");
    OpenFiles({Sample()});
    OpenFiles({second});
    StartWindow();

    QMenu& restarted = Window().recentFiles().Menu();
    EXPECT_TRUE(restarted.isEnabled());
    // A "&" of a name is shown as it is, not taken for an accelerator.
    EXPECT_EQ(Entries(restarted),
              (QStringList{"&1 " + Qt(second).replace("&", "&&"), "&2 " + Qt(Sample())}));
    restarted.actions().at(1)->trigger();
    EXPECT_TRUE(Controls().preview->isVisible());
    EXPECT_EQ(TextOf(Controls().fileName), "Имя файла: sample.htm");
    EXPECT_EQ(Entries(restarted).front(), "&1 " + Qt(Sample()));

    ClickItem(menu_item::kEnglish);
    EXPECT_EQ(restarted.title(), "Recent files");
}

TEST_F(RecentFilesTest, AnEntryWhoseFileIsGoneIsNamed) {
    const fs::path gone = CopySample("gone");
    OpenFiles({gone});
    fs::remove(gone);
    Window().recentFiles().Menu().actions().front()->trigger();
    EXPECT_EQ(desktop.notices,
              QStringList{QString::fromStdString("Эти файлы не открыты:\r\n" + gone.string() +
                                                 " (файл не найден)")});
}

}  // namespace
}  // namespace sapwick::testing
