// The files the program is started with ("sapwick FILE...", a desktop's "Open with") are opened
// as a drop of them opens them; every file that is not opened is named in a notice with the
// reason, since the person who double-clicked it sees nothing else.
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "files_to_open.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// Adds two files that can be refused: a page in a subfolder, wrong merely by its place, and a text
// file, wrong by its extension. Start passes paths to the window in the order given, and that
// order matters: the first page decides which folder is opened, and the notice lists refused files
// in the same order.
class StartFilesTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        const fs::path other = Documents() / "other";
        fs::create_directories(other);
        // The page is copied without its picture folder, which is enough here because no test of
        // this class optimizes it.
        fs::copy(Sample(), other / "elsewhere.htm");
        // The file really exists, so it is refused for its extension and not as missing.
        WriteBytes(Documents() / "notes.txt", "notes");
    }
    fs::path Elsewhere() const { return Documents() / "other" / "elsewhere.htm"; }
    fs::path Notes() const { return Documents() / "notes.txt"; }

    void Start(const std::vector<fs::path>& paths) {
        QStringList given;
        for (const fs::path& path : paths)
            given.push_back(Qt(path));
        Window().OpenFiles(given);
    }
    // The window as it starts: empty list and batch panel, no preview, nothing to optimize.
    void ExpectNothingOpened() {
        // These are EXPECTs, so a test goes on to its own checks of notices and state after a
        // failure here.
        EXPECT_TRUE(Controls().fileList->isVisible());
        EXPECT_TRUE(Window().FileListEntries().empty());
        EXPECT_FALSE(Controls().preview->isVisible());
        EXPECT_FALSE(Controls().optimize->isEnabled());
    }
};

TEST_F(StartFilesTest, OnePageIsOpenedAsASingleDocument) {
    Start({Sample()});
    // A single page goes to the preview; several pages go to the file list, as the next test
    // shows.
    EXPECT_TRUE(Controls().preview->isVisible());
    EXPECT_EQ(TextOf(Controls().fileName), "Имя файла: sample.htm");
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Ожидание");
    EXPECT_TRUE(Controls().optimize->isEnabled());
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(StartFilesTest, PagesOfOneFolderAreOpenedAsABatchEachOnce) {
    const fs::path second = CopySample("second");
    const fs::path capitals = CopySample("third");
    // Capital letters and the longer extension in one name: .HTML must be accepted just as .htm
    // is.
    fs::rename(capitals, Documents() / "THIRD.HTML");
    // The same page twice, the second time through "." and "..": optimized once.
    Start({second, Sample(), Documents() / "other" / ".." / "." / "second.htm",
           Documents() / "THIRD.HTML"});
    EXPECT_TRUE(Controls().fileList->isVisible());
    // Four paths come in and three entries come out, because other/.././second.htm leads back to
    // second.htm. The entries keep the order given, with second.htm before sample.htm, and are not
    // sorted.
    EXPECT_EQ(Window().FileListEntries(),
              (std::vector<std::string>{"second.htm", "sample.htm", "THIRD.HTML"}));
    EXPECT_EQ(TextOf(Controls().filesChosen), "Выбрано файлов: 3");
    EXPECT_EQ(TextOf(Controls().folder), (Documents() / "").string());
    // The repeated page is dropped without a word, since it does get opened.
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(StartFilesTest, ARelativePathIsTakenFromTheCurrentFolder) {
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the checks; otherwise later tests would run in this test's folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Qt(Documents())));
    Window().OpenFiles({"sample.htm"});
    QDir::setCurrent(before);
    EXPECT_EQ(TextOf(Controls().fileName), "Имя файла: sample.htm");
    // The name given had no folder part, yet the panel must show the full folder.
    EXPECT_EQ(TextOf(Controls().folder), (Documents() / "").string());
}

TEST_F(StartFilesTest, FilesThatAreNotPagesAreNamedAndThePagesOpened) {
    const fs::path missing = Documents() / "missing.htm";
    // One page among four paths is still opened as a single document. missing.htm has a proper
    // extension but does not exist; sample_files exists but is a folder without such an extension.
    // The three refusals share one notice.
    Start({missing, Sample(), Notes(), Documents() / "sample_files"});
    EXPECT_EQ(TextOf(Controls().fileName), "Имя файла: sample.htm");
    EXPECT_EQ(desktop.notices,
              QStringList{"Эти файлы не открыты:\r\n" + Qt(missing) + " (файл не найден)\r\n" +
                          Qt(Notes()) + " (это не файл .htm или .html)\r\n" +
                          Qt(Documents() / "sample_files") + " (это не файл .htm или .html)"});
}

TEST_F(StartFilesTest, NothingToOpenLeavesTheWindowAsItStartedWithTheNotice) {
    // Neither path can be opened, so the window must not change to the preview or fill the list;
    // the notice is the one visible effect.
    Start({Notes(), Documents() / "missing.html"});
    ExpectNothingOpened();
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Ожидание");
    EXPECT_EQ(desktop.notices, QStringList{"Эти файлы не открыты:\r\n" + Qt(Notes()) +
                                           " (это не файл .htm или .html)\r\n" +
                                           Qt(Documents() / "missing.html") + " (файл не найден)"});
}

TEST_F(StartFilesTest, NoFilesLeaveTheWindowAsItStarted) {
    // An empty list is no failure: unlike a list in which everything is refused, it gives no
    // notice.
    Window().OpenFiles({});
    ExpectNothingOpened();
    EXPECT_TRUE(desktop.notices.isEmpty());
}

// A batch is the files of one folder: the first page's folder is opened, the pages of every
// other folder are named.
TEST_F(StartFilesTest, PagesOfOtherFoldersAreNamedAndTheFirstFolderOpened) {
    const fs::path second = CopySample("second");
    // notes.txt stands first but is no page, so sample.htm decides the folder. second.htm comes
    // after the page from the other folder and must still join the batch.
    Start({Notes(), Sample(), Elsewhere(), second});
    EXPECT_EQ(Window().FileListEntries(), (std::vector<std::string>{"sample.htm", "second.htm"}));
    EXPECT_EQ(TextOf(Controls().folder), (Documents() / "").string());
    // The refused files are listed in the order given, each with its own reason.
    EXPECT_EQ(desktop.notices, QStringList{"Эти файлы не открыты:\r\n" + Qt(Notes()) +
                                           " (это не файл .htm или .html)\r\n" + Qt(Elsewhere()) +
                                           " (другая папка: пакет составляют файлы одной папки)"});
}

TEST_F(StartFilesTest, OpenNoticesComeFirstThenTheFilesNotOpened) {
    // The name is fine and the file exists, so it passes the choice of files and fails only on its
    // content. It still decides the folder: the good page in the other folder is refused and does
    // not take its place.
    const fs::path broken = Documents() / "broken.htm";
    WriteBytes(broken, "no html here");
    Start({broken, Elsewhere()});
    // ShowNotice appends to this list, so its order is the order in which the notices were shown.
    EXPECT_EQ(
        desktop.notices,
        (QStringList{"Этот файл не является файлом HTML\r\nили испорчен! Загрузите файл HTML!",
                     "Эти файлы не открыты:\r\n" + Qt(Elsewhere()) +
                         " (другая папка: пакет составляют файлы одной папки)"}));
}

TEST_F(StartFilesTest, TheNoticeIsInTheLanguageOnShow) {
    // The language is switched before the files are opened, because the notice is worded while
    // they are being opened.
    ClickItem(menu_item::kEnglish);
    Start({Notes(), Sample(), Elsewhere(), Documents() / "missing.htm"});
    // All three reasons appear together, in the order of the paths and not grouped by reason.
    EXPECT_EQ(desktop.notices,
              QStringList{"These files were not opened:\r\n" + Qt(Notes()) +
                          " (not an .htm or .html file)\r\n" + Qt(Elsewhere()) +
                          " (another folder: a batch is the files of one folder)\r\n" +
                          Qt(Documents() / "missing.htm") + " (no such file)"});
}

}  // namespace
}  // namespace sapwick::testing
