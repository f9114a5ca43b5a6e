// .htm and .html files dropped on the window are opened as Open opens them: one file as a
// single document, several of one folder as a batch; any other file is named with the reason.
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
        QList<QUrl> urls;
        for (const fs::path& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        return DropUrls(urls, over);
    }

    bool DropUrls(const QList<QUrl>& urls, const QWidget& over) {
        QMimeData data;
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

// Such drops were ignored without a word, the pages among them too.
TEST_F(DropTest, WhatCannotBeOpenedIsNamedWithTheReason) {
    const fs::path text = Documents() / "notes.txt";
    WriteBytes(text, "notes");
    const fs::path elsewhere = Documents() / "sub" / "other.htm";
    fs::create_directories(elsewhere.parent_path());
    fs::copy(Sample(), elsewhere);
    const fs::path folder = Documents() / "sample_files";
    const fs::path missing = Documents() / "missing.htm";
    const auto notice = [](const std::vector<std::pair<fs::path, std::string>>& files) {
        std::string text = "Эти файлы не открыты:";
        for (const auto& [path, reason] : files)
            text += "\r\n" + path.string() + " (" + reason + ")";
        return QString::fromStdString(text);
    };
    const std::string notAPage = "это не файл .htm или .html";
    const struct {
        std::vector<fs::path> dropped;
        bool opensSample;
        QString notice;
    } cases[] = {
        {{text}, false, notice({{text, notAPage}})},
        {{Sample(), text}, true, notice({{text, notAPage}})},
        {{folder}, false, notice({{folder, notAPage}})},
        {{Sample(), elsewhere},
         true,
         notice({{elsewhere, "другая папка: пакет составляют файлы одной папки"}})},
        {{missing}, false, notice({{missing, "файл не найден"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped.back().string());
        desktop.notices.clear();
        Window().SetPreview("", "");
        EXPECT_TRUE(Drop(c.dropped, *Controls().fileList));
        EXPECT_EQ(desktop.notices, QStringList{c.notice});
        EXPECT_EQ(Controls().preview->toPlainText().isEmpty(), !c.opensSample);
    }
}

TEST_F(DropTest, AnAddressThatIsNoLocalFileIsNamed) {
    EXPECT_TRUE(DropUrls({QUrl("https://example.org/report.htm")}, *Controls().fileList));
    EXPECT_EQ(desktop.notices,
              QStringList{"Эти файлы не открыты:\r\nhttps://example.org/report.htm "
                          "(это не файл на этом компьютере)"});
    EXPECT_TRUE(Window().FileListEntries().empty());
}

}  // namespace
}  // namespace sapwick::testing
