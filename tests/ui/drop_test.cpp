// .htm and .html files dropped on the window are opened as Open opens them: one file as a
// single document, several of one folder as a batch; other drops are refused.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

class DropTest : public WindowTest {
  protected:
    // Drags paths over the window at the centre of widget, as a file manager does, and drops
    // them there. True when the window took the drop.
    bool Drop(const std::vector<fs::path>& paths, const QWidget& over) {
        QMimeData data;
        QList<QUrl> urls;
        for (const fs::path& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        data.setUrls(urls);
        const QPoint at = over.mapTo(&Window(), over.rect().center());
        QWindow* target = Window().windowHandle();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();  // the files are opened once the drop is over
        return drop.isAccepted();
    }
};

TEST_F(DropTest, OneFileIsOpenedAsASingleDocument) {
    ASSERT_TRUE(Drop({Sample()}, *Controls().fileList));
    EXPECT_TRUE(Controls().preview->isVisible());
    EXPECT_EQ(TextOf(Controls().fileName), "Имя файла: sample.htm");
    EXPECT_TRUE(Controls().optimize->isEnabled());
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(DropTest, SeveralFilesOfOneFolderAreOpenedAsABatch) {
    const fs::path second = CopySample("second");
    // Dropped on the preview, which shows the document opened before.
    ASSERT_TRUE(Drop({Sample()}, *Controls().fileList));
    ASSERT_TRUE(Drop({Sample(), second}, *Controls().preview));
    EXPECT_TRUE(Controls().fileList->isVisible());
    EXPECT_EQ(Window().FileListEntries(), (std::vector<std::string>{"sample.htm", "second.htm"}));
    EXPECT_EQ(TextOf(Controls().filesChosen), "Выбрано файлов: 2");
}

TEST_F(DropTest, APageThatIsNotHtmlGetsTheNoticeOfOpen) {
    const fs::path broken = Documents() / "broken.htm";
    WriteBytes(broken, "no html here");
    ASSERT_TRUE(Drop({broken}, *Controls().fileList));
    EXPECT_EQ(
        desktop.notices,
        QStringList{"Этот файл не является файлом HTML\r\nили испорчен! Загрузите файл HTML!"});
}

TEST_F(DropTest, OtherDropsAreRefused) {
    const fs::path text = Documents() / "notes.txt";
    WriteBytes(text, "notes");
    const fs::path elsewhere = Documents() / "sub" / "other.htm";
    fs::create_directories(elsewhere.parent_path());
    fs::copy(Sample(), elsewhere);
    const std::vector<fs::path> refused[] = {
        {text},
        {Sample(), text},
        {Documents() / "sample_files"},
        {Sample(), elsewhere},  // a batch is the files of one folder
        {Documents() / "missing.htm"},
    };
    for (const std::vector<fs::path>& paths : refused) {
        SCOPED_TRACE(paths.back().string());
        EXPECT_FALSE(Drop(paths, *Controls().fileList));
    }
    EXPECT_FALSE(Controls().preview->isVisible());
    EXPECT_TRUE(Window().FileListEntries().empty());
    EXPECT_TRUE(desktop.notices.isEmpty());
}

}  // namespace
}  // namespace sapwick::testing
