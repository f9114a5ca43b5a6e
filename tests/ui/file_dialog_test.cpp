// The window's real file dialogs (Qt's own, offscreen), answered as a person would: what they
// show when they open, where they start, their captions and language, and that nothing of them
// stays on screen once they are closed.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <QTreeView>

#include "batch_results_window.h"
#include "file_dialog_columns.h"
#include "modal_answer.h"
#include "qt_desktop.h"
#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// What a dialog showed when it opened.
struct Opened {
    QString fileName;  // the file-name field
    QString folder;
    QString caption;
};

Opened WhatItShows(QFileDialog& dialog) {
    const QLineEdit* field = FileNameField(dialog);
    EXPECT_NE(field, nullptr);
    return {field ? field->text() : QString("(no field)"), dialog.directory().absolutePath(),
            dialog.windowTitle()};
}

// Types text into the file-name field and presses Enter, as a person does.
void TypeAndAccept(QFileDialog& dialog, const QString& text) {
    QLineEdit* field = FileNameField(dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus()) << "the dialog opened with the focus elsewhere";
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Closes the message box that follows (a notice) with its OK button.
void AnswerNoticeWithOk(QStringList* texts = nullptr) {
    WhenShown<QMessageBox>([texts](QMessageBox& box) {
        if (texts) texts->push_back(box.text());
        box.button(QMessageBox::Ok)->click();
    });
}

// Closes the list at the end of a batch with its OK button.
void AnswerBatchResultsWithOk() {
    WhenModalShown(
        "BatchResultsWindow",
        [](QWidget& modal) { return dynamic_cast<BatchResultsWindow*>(&modal) != nullptr; },
        [](QWidget& modal) { dynamic_cast<BatchResultsWindow&>(modal).OkButton().click(); });
}

// A button's caption without its mnemonic mark.
QString ButtonText(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* button = buttons ? buttons->button(which) : nullptr;
    return button ? button->text().remove('&') : QString("(no button)");
}

// The four columns the dialog's detail view shows for path (name, size, type, date), as it draws
// them, once its folder is listed.
QStringList ColumnsShown(QFileDialog& dialog, const fs::path& path) {
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* details = dialog.findChild<QTreeView*>("treeView");
    if (!files || !details) return {"(no view)"};
    dialog.setDirectory(Qt(path.parent_path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return files->index(Qt(path)).isValid(); }));
    const QModelIndex row = files->index(Qt(path));
    const auto* delegate = dynamic_cast<const FileColumnsDelegate*>(details->itemDelegate());
    if (!delegate) return {"(the view draws its cells as Qt does)"};
    QStringList columns;
    for (int column = 0; column < 4; ++column) {
        columns.push_back(delegate->ShownText(files->index(row.row(), column, row.parent())));
    }
    return columns;
}

class RealDialogTest : public WindowTest {
  protected:
    Desktop& WindowDesktop() override { return realDesktop; }

    void OpenSample() {
        WhenShown<QFileDialog>([&](QFileDialog& dialog) { TypeAndAccept(dialog, Qt(Sample())); });
        ClickItem(menu_item::kOpen);
        ASSERT_TRUE(Controls().preview->isVisible());
    }

    QtDesktop realDesktop;
};

// Enter, then Yes on "replace it?", used to overwrite the Word original with the optimized page:
// Save showed the path last opened, Open the path last saved.
TEST_F(RealDialogTest, EveryDialogStartsWithAnEmptyNameInTheFolderOfTheLastUse) {
    const fs::path out = Documents() / "out";
    fs::create_directories(out);
    std::vector<Opened> shown;

    OpenSample();
    ClickOptimize();
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        shown.push_back(WhatItShows(dialog));
        TypeAndAccept(dialog, Qt(out / "result.htm"));
    });
    ClickItem(menu_item::kSave);
    ASSERT_TRUE(fs::is_regular_file(out / "result.htm"));

    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        shown.push_back(WhatItShows(dialog));
        dialog.reject();
    });
    ClickItem(menu_item::kSave);

    QStringList notices;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        shown.push_back(WhatItShows(dialog));
        AnswerNoticeWithOk(&notices);
        dialog.reject();
    });
    ClickItem(menu_item::kOpen);
    EXPECT_EQ(notices, QStringList{"Вы ничего не выбрали!"});

    ASSERT_EQ(shown.size(), 3u);
    const QString expectedFolders[] = {Qt(Documents()), Qt(out), Qt(out)};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].fileName, "");
        EXPECT_EQ(shown[i].folder, expectedFolders[i]);
    }
    EXPECT_EQ(ReadBytes(Sample()), ReadBytes(fs::path(SAPWICK_SOURCE_DIR) / "examples/sample.htm"));
}

// After a restart, or after the program was started with a file, the dialogs started in the
// working folder.
TEST_F(RealDialogTest, DialogsStartWhereTheLastOneWasLeftAlsoAfterARestartOrAStartWithAFile) {
    OpenSample();
    realDesktop = QtDesktop();
    StartWindow();
    const auto folderOfOpenDialog = [&] {
        QString folder;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            folder = dialog.directory().absolutePath();
            AnswerNoticeWithOk();
            dialog.reject();
        });
        ClickItem(menu_item::kOpen);
        return folder;
    };
    EXPECT_EQ(folderOfOpenDialog(), Qt(Documents()));

    const fs::path elsewhere = Documents() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy(Sample(), elsewhere / "page.htm");
    realDesktop = QtDesktop();
    StartWindow();
    Window().OpenFiles({Qt(elsewhere / "page.htm")});  // as "sapwick FILE" opens it
    EXPECT_EQ(folderOfOpenDialog(), Qt(elsewhere));
}

// The completion list of the file-name field stayed over the main window after Enter, and the
// first click on Optimize only closed it.
TEST_F(RealDialogTest, NoPopupStaysAfterTheDialogClosesAndTheNextClickOnOptimizeRuns) {
    bool listShown = false;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        QLineEdit* field = FileNameField(dialog);
        ASSERT_NE(field, nullptr);
        const QString path = Qt(Sample());
        QTest::keyClicks(field, path.chopped(4));
        listShown = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        QTest::keyClicks(field, path.right(4));
        // Enter as the keyboard gives it: to the window, where an open list takes it first.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        if (dialog.isVisible()) QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    });
    ClickItem(menu_item::kOpen);
    EXPECT_TRUE(listShown) << "the completion list never opened";
    ASSERT_TRUE(Controls().preview->isVisible()) << "the sample was not opened";

    QTest::qWait(300);  // a list brought back late by the folder's contents arriving
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && window->windowType() == Qt::Popup)
            << window->metaObject()->className() << " is still shown";
    }

    int runs = 0;
    QObject::connect(Controls().optimize, &QPushButton::clicked, [&] { ++runs; });
    const QPoint centre =
        Controls().optimize->mapTo(&Window(), Controls().optimize->rect().center());
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Обработка закончена");
}

TEST_F(RealDialogTest, AskEachFileDialogsNameTheDocumentBeingSaved) {
    const fs::path out = Documents() / "chosen";
    fs::create_directories(out);
    const fs::path second = CopySample("second");
    ClickItem(menu_item::kAskEachFile);
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(Qt(Documents()));
        TypeAndAccept(dialog, R"("sample.htm" "second.htm")");
    });
    ClickItem(menu_item::kOpen);
    ASSERT_EQ(Window().FileListEntries(), (std::vector<std::string>{"sample.htm", "second.htm"}));

    std::vector<Opened> shown;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        shown.push_back(WhatItShows(dialog));
        WhenShown<QFileDialog>([&](QFileDialog& next) {
            shown.push_back(WhatItShows(next));
            AnswerBatchResultsWithOk();
            TypeAndAccept(next, "two.htm");
        });
        TypeAndAccept(dialog, Qt(out / "one.htm"));
    });
    ClickOptimize();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Сохранить как — sample.htm");
    EXPECT_EQ(shown[1].caption, "Сохранить как — second.htm");
    EXPECT_EQ(shown[0].fileName, "");
    EXPECT_EQ(shown[1].fileName, "") << "the previous answer was offered again";
    EXPECT_EQ(shown[1].folder, Qt(out));
    EXPECT_TRUE(fs::is_regular_file(out / "one.htm"));
    EXPECT_TRUE(fs::is_regular_file(out / "two.htm"));
    EXPECT_TRUE(fs::is_regular_file(second));
}

TEST_F(RealDialogTest, DialogsSpeakTheLanguageOfTheInterface) {
    const auto buttonsOfOpenDialog = [&](const std::string& screenshot) {
        QStringList texts;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            texts = {ButtonText(dialog, QDialogButtonBox::Open),
                     ButtonText(dialog, QDialogButtonBox::Cancel)};
            if (!screenshot.empty()) {
                // The sample's folder, once its entries are listed.
                dialog.setDirectory(Qt(Documents()));
                const auto* files = dialog.findChild<QFileSystemModel*>();
                ASSERT_NE(files, nullptr);
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return files->rowCount(files->index(Qt(Documents()))) >= 2; }));
                std::vector<QWidget*> captions;
                for (QLabel* label : dialog.findChildren<QLabel*>()) {
                    if (label->isVisible() && !label->text().isEmpty()) captions.push_back(label);
                }
                SaveScreenshot(dialog, screenshot, captions);
            }
            AnswerNoticeWithOk();
            dialog.reject();
        });
        ClickItem(menu_item::kOpen);
        return texts;
    };
    EXPECT_EQ(buttonsOfOpenDialog("open-dialog"), (QStringList{"Открыть", "Отмена"}));
    ClickItem(menu_item::kEnglish);
    EXPECT_EQ(buttonsOfOpenDialog(""), (QStringList{"Open", "Cancel"}));
    ClickItem(menu_item::kRussian);
    EXPECT_EQ(buttonsOfOpenDialog(""), (QStringList{"Открыть", "Отмена"}));
}

// Qt writes sizes and dates in the system's locale ("3.56 KiB", "3 Jan 2027" under C) and has
// no Russian for "Folder": the dialogs write them in the interface's language.
TEST_F(RealDialogTest, SizesDatesAndFolderTypesAreInTheLanguageOfTheInterface) {
    const QDateTime modified(QDate(2027, 1, 3), QTime(14, 6));
    const std::chrono::sys_seconds time(std::chrono::seconds(modified.toSecsSinceEpoch()));
    for (const fs::path& path : {Sample(), Documents() / "sample_files"}) {
        fs::last_write_time(path, std::chrono::file_clock::from_sys(time));
    }
    const struct {
        int languageItem;
        QStringList page;
        QStringList folder;
    } languages[] = {
        {menu_item::kRussian,
         {"sample.htm", "3,6 КБ", "", "03.01.2027 14:06"},
         {"sample_files", "", "Папка", "03.01.2027 14:06"}},
        {menu_item::kEnglish,
         {"sample.htm", "3.6 KB", "", "1/3/27 2:06 PM"},
         {"sample_files", "", "Folder", "1/3/27 2:06 PM"}},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.languageItem);
        ClickItem(language.languageItem);
        QStringList page;
        QStringList folder;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            page = ColumnsShown(dialog, Sample());
            folder = ColumnsShown(dialog, Documents() / "sample_files");
            AnswerNoticeWithOk();
            dialog.reject();
        });
        ClickItem(menu_item::kOpen);
        ASSERT_EQ(page.size(), 4);
        page[2] = "";  // the page's type is the MIME database's, in its own translations
        EXPECT_EQ(page, language.page);
        EXPECT_EQ(folder, language.folder);
    }
}

TEST_F(RealDialogTest, TheFolderDialogChoosesTheBatchFolder) {
    const fs::path results = Documents() / "results";
    fs::create_directories(results);
    QString cancel;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        cancel = ButtonText(dialog, QDialogButtonBox::Cancel);
        TypeAndAccept(dialog, Qt(results));
    });
    ClickItem(menu_item::kOtherFolder);
    EXPECT_EQ(cancel, "Отмена");
    EXPECT_EQ(TextOf(Controls().folder), results.string());
    EXPECT_EQ(ReadBytes(SettingsFile()), "Program Sapwick *013*" + results.string() + "\r\n");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The question before a file is replaced is asked in Russian; No leaves the file as it was.
TEST_F(RealDialogTest, SaveAsksInRussianBeforeReplacingAFile) {
    OpenSample();
    ClickOptimize();
    const fs::path existing = Documents() / "keep.htm";
    WriteBytes(existing, "keep");
    QString question;
    QStringList answers;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            answers = {box.button(QMessageBox::Yes)->text().remove('&'),
                       box.button(QMessageBox::No)->text().remove('&')};
            box.button(QMessageBox::No)->click();
        });
        TypeAndAccept(dialog, Qt(existing));
        dialog.reject();
    });
    ClickItem(menu_item::kSave);
    EXPECT_TRUE(question.contains("keep.htm")) << question.toStdString();
    EXPECT_TRUE(question.contains("уже существует")) << question.toStdString();
    EXPECT_EQ(answers, (QStringList{"Да", "Нет"}));
    EXPECT_EQ(ReadBytes(existing), "keep");
}

}  // namespace
}  // namespace sapwick::testing
