// File > Save with the pictures of the document, and Browse on the saved result.
#include <QPushButton>

#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// Gives each test an empty folder apart from the sample, so that whatever turns up in it was
// written by Save.
class SaveBrowseTest : public WindowTest {
  protected:
    void SetUp() override {
        // The base goes first, so the window is set up by the time the test's own folder is made.
        WindowTest::SetUp();
        fs::create_directories(out);
    }
    // Queues the answer of the save dialog, then clicks the item that asks for it; in the other
    // order the dialog would find no answer.
    void Save(const fs::path& path) {
        desktop.saveAnswers.push_back(QString::fromStdString(path.string()));
        ClickItem(menu_item::kSave);
    }
    // Must stay above saved: members are initialized in the order of their declaration, and saved
    // is built from out.
    const fs::path out = Documents() / "out";
    const fs::path saved = out / "result.htm";
};

TEST_F(SaveBrowseTest, SavesTheResultWithItsPicturesAndBrowseOpensIt) {
    OpenFiles({Sample()});
    ClickOptimize();
    Save(saved);

    const std::string text = ReadBytes(saved);
    EXPECT_TRUE(text.starts_with("<!DOCTYPE HTML PUBLIC"));
    // The picture folder takes the name of the saved file without its extension: result.htm refers
    // to "result/", and no reference to the sample's own folder may remain.
    EXPECT_NE(text.find("\"result/image001.gif\""), std::string::npos);
    EXPECT_EQ(text.find("sample_files/"), std::string::npos);
    for (const char* picture : {"image001.gif", "image002.png"}) {
        EXPECT_EQ(ReadBytes(out / "result" / picture),
                  ReadBytes(Documents() / "sample_files" / picture))
            << picture;
    }
    EXPECT_EQ(TextOf(Controls().folder), (out / "").string());
    EXPECT_TRUE(Controls().browse->isEnabled());
    EXPECT_TRUE(Controls().optimize->isEnabled());

    // With a saved file, Browse hands its address to the desktop instead of showing the unsaved
    // result in a window.
    ClickBrowse();
    EXPECT_EQ(desktop.opened,
              std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(saved.string()))});
    EXPECT_TRUE(Controls().browse->isEnabled());
}

// Optimize was disabled after Save until the document was opened again.
TEST_F(SaveBrowseTest, AnotherLevelIsTriedAfterASaveWithoutOpeningAgain) {
    OpenFiles({Sample()});
    ClickOptimize();
    Save(saved);
    ClickItem(menu_item::kClean);
    ClickOptimize();  // fails the test when the button is disabled
    const fs::path clean = out / "clean.htm";
    Save(clean);
    EXPECT_NE(ReadBytes(clean), ReadBytes(saved)) << "the level made no difference";

    // The same as Clean makes of the document freshly opened.
    OpenFiles({Sample()});
    // The level is not clicked again: Clean stays checked when a document is opened.
    ClickOptimize();
    const fs::path fresh = out / "fresh.htm";
    Save(fresh);
    std::string expected = ReadBytes(fresh);
    // The two pages may differ only in their picture folder, so "fresh/ is rewritten to "clean/
    // before comparing. at is the position of the quote, hence at + 1, and 5 is the length of
    // "fresh". The search resumes at the same quote, which no longer matches, so the loop moves on
    // and ends.
    for (std::size_t at = 0; (at = expected.find("\"fresh/", at)) != std::string::npos;) {
        expected.replace(at + 1, 5, "clean");
    }
    EXPECT_EQ(ReadBytes(clean), expected);
}

TEST_F(SaveBrowseTest, TheStatePanelSaysWhereThePageWent) {
    OpenFiles({Sample()});
    ClickOptimize();
    Save(saved);
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Сохранено в " + saved.string());
}

// Save before any Open wrote an empty file; before Optimize it would copy the Word original.
TEST_F(SaveBrowseTest, WithoutAnOptimizedDocumentSaveSaysSoAndWritesNothing) {
    // Tried twice, with nothing open and with a document that is not optimized yet: both must give
    // the same notice.
    ClickItem(menu_item::kSave);
    OpenFiles({Sample()});
    ClickItem(menu_item::kSave);
    const QString notice =
        "Нет оптимизированного документа!\r\nОткройте документ и нажмите «Оптимизировать».";
    EXPECT_EQ(desktop.notices, (QStringList{notice, notice}));
    EXPECT_TRUE(desktop.saveDocuments.isEmpty()) << "no save dialog was to be shown";
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_FALSE(Controls().browse->isEnabled());
}

TEST_F(SaveBrowseTest, BrowseDisablesItselfWhenTheSavedFileIsGone) {
    OpenFiles({Sample()});
    ClickOptimize();
    Save(saved);
    // The file vanishes without the window being told, so Browse can only notice it when clicked.
    fs::remove(saved);
    ClickBrowse();
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_FALSE(Controls().browse->isEnabled());
}

TEST_F(SaveBrowseTest, CancelledSaveWritesNothing) {
    OpenFiles({Sample()});
    ClickOptimize();
    desktop.saveAnswers.push_back(std::nullopt);
    ClickItem(menu_item::kSave);
    EXPECT_TRUE(fs::is_empty(out));
    // Optimize had enabled Browse, and a cancelled save must not take that back.
    EXPECT_TRUE(Controls().browse->isEnabled()) << "the unsaved result is shown as a page";
    EXPECT_TRUE(Controls().optimize->isEnabled());
}

}  // namespace
}  // namespace sapwick::testing
