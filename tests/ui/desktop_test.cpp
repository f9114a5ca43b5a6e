// The real desktop's dialogs and message box as configured, and how the window turns dialog
// answers into the texts the commands expect.
#include <QFileDialog>
#include <QMessageBox>

#include "qt_desktop.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// The dialogs are only configured and read back, not shown, so the test needs no one to answer
// them.
TEST(QtDesktop, DocumentDialogOpensSeveralExistingPagesOrSavesOneAskingBeforeOverwriting) {
    const QString folder = QDir::tempPath();
    QFileDialog save;
    // The language argument picks the filter's wording but not the caption's: with Russian passed,
    // the caption expected below is still "Save As", followed by the document's name.
    ConfigureDocumentDialog(save, DocumentDialogMode::Save, folder, InterfaceLanguage::Russian,
                            "report.htm");
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save.fileMode(), QFileDialog::AnyFile);
    // The option is a negative one: while it is off, Qt asks before an existing file is replaced.
    EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(save.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(save.nameFilters(), QStringList{"Файл WordHTML (*.htm *.html)"});
    // Qt adds this suffix to a name typed without one, so "report" is saved as "report.htm".
    EXPECT_EQ(save.defaultSuffix(), "htm");
    EXPECT_EQ(save.directory().absolutePath(), folder);
    EXPECT_EQ(save.windowTitle(), "Save As — report.htm");

    QFileDialog open;
    ConfigureDocumentDialog(open, DocumentDialogMode::Open, folder, InterfaceLanguage::Russian);
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(open.nameFilters(), QStringList{"Файл WordHTML (*.htm *.html)"});
    EXPECT_EQ(open.directory().absolutePath(), folder);

    // The filter is in the language of the dialog around it.
    QFileDialog english;
    ConfigureDocumentDialog(english, DocumentDialogMode::Open, folder, InterfaceLanguage::English);
    EXPECT_EQ(english.nameFilters(), QStringList{"WordHTML file (*.htm *.html)"});
}

// The box is returned unshown and without a parent, so the unique_ptr alone owns it. Its text has
// each "\r\n" turned into "\n".
TEST(QtDesktop, NoticeBoxIsCaptionedSapwickWithOkAndNoOwner) {
    const std::unique_ptr<QMessageBox> box = MakeNoticeBox("Первая\r\nвторая строка");
    EXPECT_EQ(box->windowTitle(), "Sapwick");
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->text(), "Первая\nвторая строка");
}

// One file stays a full path. Several become their folder, then the bare names, each after a "\r",
// so a space in a name such as "b c.html" separates nothing.
TEST(MainWindowDialogs, ChosenFilesBecomeOnePathOrTheFolderAndTheNames) {
    const std::pair<QStringList, std::string> cases[] = {
        {{"/docs/report.htm"}, "/docs/report.htm"},
        {{"/docs/a.htm", "/docs/b c.html"}, "/docs\ra.htm\rb c.html"},
        {{"/a.htm", "/b.htm", "/c.htm"}, "/\ra.htm\rb.htm\rc.htm"},  // a root keeps its slash
    };
    for (const auto& [paths, joined] : cases)
        EXPECT_EQ(JoinChosenFiles(paths), joined);
}

// A path without a scheme becomes a file URL with its space encoded as %20. A relative one is
// resolved against the working folder, so its expected URL is computed at run time.
TEST(MainWindowDialogs, AddressesKeepTheirSchemeAndFilesBecomeFileUrls) {
    const std::pair<QString, QUrl> cases[] = {
        {"/tmp/my report.htm", QUrl("file:///tmp/my%20report.htm")},
        {"https://example.org/page", QUrl("https://example.org/page")},
        {"mailto:someone@example.org", QUrl("mailto:someone@example.org")},
        {"relative.htm", QUrl::fromLocalFile(QDir::current().absoluteFilePath("relative.htm"))},
    };
    for (const auto& [address, url] : cases) {
        EXPECT_EQ(AddressUrl(address), url) << address.toStdString();
    }
}

using WindowDialogsTest = WindowTest;

// Answers are used up in order, one a call: the first open dialog is cancelled, the second
// accepted with an empty list, and both must give nullopt.
TEST_F(WindowDialogsTest, CancelledOrEmptyAnswersAreNoChoice) {
    desktop.openAnswers = {std::nullopt, QStringList{}};
    desktop.saveAnswers = {std::nullopt};
    desktop.folderAnswers = {std::nullopt, QString("/data/out")};
    EXPECT_EQ(Window().RunOpenDialog(), std::nullopt);
    EXPECT_EQ(Window().RunOpenDialog(), std::nullopt);
    EXPECT_EQ(Window().RunSaveDialog(""), std::nullopt);
    EXPECT_EQ(Window().RunFolderDialog(), std::nullopt);
    EXPECT_EQ(Window().RunFolderDialog(), "/data/out");
}

// The window passes "\r\n" on unchanged; line ends are converted only when the message box is
// made.
TEST_F(WindowDialogsTest, NoticesReachTheDesktopAsTheyAre) {
    Window().ShowMessage("Внимание!\r\nТекст");
    EXPECT_EQ(desktop.notices, QStringList{"Внимание!\r\nТекст"});
}

}  // namespace
}  // namespace sapwick::testing
