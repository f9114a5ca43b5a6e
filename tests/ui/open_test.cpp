// File > Open: one file is read and shown in the preview; several fill the file list.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "document_decoding.h"
#include "sapwick/files/text_file.h"
#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using OpenTest = WindowTest;

// Joining an empty path only appends the separator, so "/tmp/docs" becomes "/tmp/docs/". The
// folder label is expected in that form, and a bare folder.string() would not match it.
std::string FolderText(const fs::path& folder) {
    return (folder / "").string();
}

// What the preview shows of a document: its characters, one line break per CR LF.
QString Shown(std::string_view bytes, std::string_view charset = "") {
    // toPlainText() separates lines with a single "\n", so the CR LF pairs of the file have to be
    // folded before the two texts can be equal.
    return DecodeDocumentBytes(bytes, charset).replace("\r\n", "\n");
}

TEST_F(OpenTest, OneFileIsShownInThePreviewWithItsNameAndSize) {
    OpenFiles({Sample()});
    // Read from the disk apart from the window, so the preview and the size are compared with the
    // file and not with the window's own state.
    const std::string text = ReadTextDocument(Sample()).text;
    const MainWindowControls& c = Controls();
    EXPECT_TRUE(c.preview->isVisible());
    EXPECT_FALSE(c.fileList->isVisible());
    EXPECT_FALSE(c.batchPanel->isVisible());
    EXPECT_EQ(c.preview->toPlainText(), Shown(text));
    // A literal from the sample, because the comparison above would still pass if the preview and
    // Shown() decoded the bytes wrongly in the same way.
    EXPECT_TRUE(c.preview->toPlainText().contains("<title>Отчёт о поездке</title>"));

    EXPECT_EQ(TextOf(c.fileName), "Имя файла: sample.htm");
    EXPECT_EQ(TextOf(c.sizeBefore), "Размер файла: " + std::to_string(text.size()) + " байт");
    // Nothing has been optimized yet, so the label holds its caption alone; Browse below is
    // disabled for the same reason.
    EXPECT_EQ(TextOf(c.sizeAfter), "Размер файла: ");
    EXPECT_EQ(TextOf(c.folder), FolderText(Documents()));
    EXPECT_EQ(TextOf(c.statePanel), "Состояние: Ожидание");
    EXPECT_TRUE(c.optimize->isEnabled());
    EXPECT_FALSE(c.browse->isEnabled());
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(OpenTest, ScreenshotOfTheOpenedSample) {
    OpenFiles({Sample()});
    const MainWindowControls& c = Controls();
    const std::string size = std::to_string(ReadTextDocument(Sample()).text.size());
    // These are ASSERTs and not EXPECTs: a failed one leaves the test before SaveScreenshot, so no
    // picture of a wrong state is written.
    ASSERT_EQ(TextOf(c.fileName), "Имя файла: sample.htm");
    ASSERT_EQ(TextOf(c.sizeBefore), "Размер файла: " + size + " байт");
    ASSERT_EQ(TextOf(c.statePanel), "Состояние: Ожидание");
    ASSERT_TRUE(c.preview->toPlainText().startsWith("<html"));
    SaveScreenshot(Window(), "opened-sample",
                   {c.preview, c.beforeHeading, c.afterHeading, c.fileName, c.sizeBefore,
                    c.tagCount, c.sizeAfter, c.optimize, c.browse, c.formatPanel, c.statePanel});
}

TEST_F(OpenTest, SeveralFilesFillTheListInTheirOrder) {
    // The names are chosen so that sorting would show: the files are opened as b, sample, a, while
    // an alphabetical list would read a, b, sample.
    const fs::path b = CopySample("b");
    const fs::path a = CopySample("a");
    // A single document comes first, so that the preview, the name and the size have something in
    // them. Without this step the checks below that they are empty would pass even if opening
    // several files cleared nothing.
    OpenFiles({Sample()});
    OpenFiles({b, Sample(), a});
    const MainWindowControls& c = Controls();
    EXPECT_EQ(Window().FileListEntries(),
              (std::vector<std::string>{"b.htm", "sample.htm", "a.htm"}));
    EXPECT_TRUE(c.fileList->selectedItems().isEmpty());
    EXPECT_EQ(TextOf(c.filesChosen), "Выбрано файлов: 3");
    EXPECT_TRUE(c.fileList->isVisible());
    EXPECT_TRUE(c.batchPanel->isVisible());
    EXPECT_FALSE(c.preview->isVisible());
    EXPECT_TRUE(c.preview->toPlainText().isEmpty());
    EXPECT_EQ(TextOf(c.fileName), "Имя файла: ");
    EXPECT_EQ(TextOf(c.sizeBefore), "Размер файла: ");
    EXPECT_EQ(TextOf(c.folder), FolderText(Documents()));
    EXPECT_TRUE(c.optimize->isEnabled());
    // The application state has to change along with the widgets: the single document opened first
    // no longer counts once a list is loaded.
    EXPECT_FALSE(App().state.SingleDocument);
}

// A cancel left the list empty with Optimize enabled over it: now nothing changes.
TEST_F(OpenTest, CancelSaysNothingWasChosenAndChangesNothing) {
    // std::nullopt stands for a cancelled dialog. The answer is queued before the click, since the
    // dialog is asked for while the click is being handled.
    desktop.openAnswers.push_back(std::nullopt);
    ClickItem(menu_item::kOpen);
    EXPECT_EQ(desktop.notices, QStringList{"Вы ничего не выбрали!"});
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Ожидание");
    EXPECT_EQ(Controls().fileList->count(), 0);
    EXPECT_FALSE(Controls().optimize->isEnabled()) << "there is nothing to optimize";

    // The second half cancels over a filled list: both entries, their count and the enabled
    // Optimize button have to survive, where the first half had an empty list and a disabled
    // button.
    const fs::path second = CopySample("second");
    OpenFiles({Sample(), second});
    desktop.openAnswers.push_back(std::nullopt);
    ClickItem(menu_item::kOpen);
    EXPECT_EQ(Window().FileListEntries(), (std::vector<std::string>{"sample.htm", "second.htm"}));
    EXPECT_EQ(TextOf(Controls().filesChosen), "Выбрано файлов: 2");
    EXPECT_TRUE(Controls().optimize->isEnabled());
}

TEST_F(OpenTest, RefusesAFileThatDoesNotEndAsHtml) {
    const fs::path page = Documents() / "broken.htm";
    // The text names Word, so the warning about pages from other programs cannot be the notice
    // seen here. After the closing tag come 40 spaces and CR LF, so the last 42 bytes of the file
    // hold no "</html>".
    WriteBytes(page, "<html><body>Microsoft Word</body></html>" + std::string(40, ' ') + "\r\n");
    OpenFiles({page});
    EXPECT_EQ(
        desktop.notices,
        QStringList{"Этот файл не является файлом HTML\r\nили испорчен! Загрузите файл HTML!"});
    EXPECT_FALSE(Controls().optimize->isEnabled());
    // A refused file leaves the panel at the choosing of files; it does not go on to the waiting
    // state that a loaded document shows.
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Выбор файлов");
}

TEST_F(OpenTest, WarnsAboutAPageNotWrittenByWordAndLoadsItAnyway) {
    const fs::path page = Documents() / "plain.htm";
    // The counterpart of the refused page: "</html>" stands right before the final line break, so
    // the ending is accepted, but Word is not mentioned anywhere. The name label and the enabled
    // button show that this notice does not stop the loading.
    WriteBytes(page, "<html><body><p>x</p></body></html>\r\n");
    OpenFiles({page});
    EXPECT_EQ(desktop.notices,
              QStringList{"Этот файл не является документом Microsoft Word!\r\nРезультат "
                          "обработки может быть непредсказуем!"});
    EXPECT_EQ(TextOf(Controls().fileName), "Имя файла: plain.htm");
    EXPECT_TRUE(Controls().optimize->isEnabled());
}

// The preview decodes a document from the charset its head declares.
TEST_F(OpenTest, PreviewDecodesTheDeclaredCharset) {
    // charset is both declared in the page's head and used as its file name; bodyBytes are the raw
    // bytes in that charset, and shown is the text they must decode to.
    struct Page {
        const char* charset;
        std::string bodyBytes;
        QString shown;
    };
    // Three rows spell the same word in different bytes, so a fixed charset could not satisfy them
    // all. In windows-1252 the byte 80 is the euro sign, in Latin-1 a control character, so that
    // row tells these two apart.
    const Page pages[] = {
        {"windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2", "Привет"},
        {"utf-8", "Привет", "Привет"},
        {"windows-1252", "caf\xe9 \x80", "café €"},
        {"koi8-r", "\xf0\xd2\xc9\xd7\xc5\xd4", "Привет"},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.charset);
        const fs::path path = Documents() / (std::string(page.charset) + ".htm");
        // The head names Word and the page ends in "</html>", which keeps both notices of the
        // tests above away. Everything outside bodyBytes is ASCII, which reads the same in all
        // four charsets.
        WriteBytes(path,
                   std::string("<html><head><meta http-equiv=Content-Type content=\"text/html; "
                               "charset=") +
                       page.charset +
                       "\"><meta name=Generator content=\"Microsoft Word 11\"></head><body><p>" +
                       page.bodyBytes + "</p></body></html>\r\n");
        OpenFiles({path});
        EXPECT_TRUE(Controls().preview->toPlainText().contains("<p>" + page.shown + "</p>"))
            << Controls().preview->toPlainText().toStdString();
    }
}

}  // namespace
}  // namespace sapwick::testing
