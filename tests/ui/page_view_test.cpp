// Browse before a save: the original and the optimized sample drawn side by side, with their
// pictures, and nothing read from outside the document's folder.
#include <QDialogButtonBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include "page_view_window.h"
#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using PageViewTest = WindowTest;

// The picture sources of a drawn page that were read, in the order they stand. (The sample's PNG
// is itself damaged, its data check wrong: the page draws Qt's placeholder for it.)
QStringList PicturesRead(QTextDocument& page) {
    QStringList drawn;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QString source = format.toImageFormat().name();
            if (page.resource(QTextDocument::ImageResource, QUrl(source)).isValid()) {
                drawn.push_back(source);
            }
        }
    }
    return drawn;
}

TEST_F(PageViewTest, BrowseShowsTheOriginalAndTheResultAsPagesWithTheirPictures) {
    OpenFiles({Sample()});
    ClickOptimize();
    bool shown = false;
    desktop.modalScript = [&](QDialog& dialog) {
        auto* view = dynamic_cast<PageViewWindow*>(&dialog);
        ASSERT_NE(view, nullptr);
        shown = true;
        EXPECT_EQ(view->windowTitle(), "Страница до и после обработки — sample.htm");
        EXPECT_EQ(view->BeforeHeading().text(), "До обработки: 3,6 КБ");
        EXPECT_TRUE(view->AfterHeading().text().startsWith("После обработки: 1,"))
            << view->AfterHeading().text().toStdString();
        for (PageBrowser* page : {&view->Before(), &view->After()}) {
            EXPECT_TRUE(page->toPlainText().contains("Отчёт о поездке"));
            EXPECT_FALSE(page->toPlainText().contains("<p")) << "shown as markup, not as a page";
            page->document()->adjustSize();  // lays it out, which loads its pictures
        }
        EXPECT_EQ(PicturesRead(*view->Before().document()),
                  (QStringList{"sample_files/image001.gif", "sample_files/image002.png"}));
        EXPECT_EQ(PicturesRead(*view->After().document()),
                  (QStringList{"sample_files/image001.gif", "sample_files/image002.png"}));
        SaveScreenshot(
            *view, "page-view",
            {&view->BeforeHeading(), &view->AfterHeading(), view->findChild<QDialogButtonBox*>()});
    };
    ClickBrowse();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(desktop.opened.empty()) << "nothing is handed to the browser before a save";
    // No copy of the result was written anywhere beside the documents.
    EXPECT_EQ(std::distance(fs::directory_iterator(Documents()), fs::directory_iterator()), 2);
}

// A page may name any path or address as a picture: only those inside its folder are read.
TEST_F(PageViewTest, NoPictureIsReadFromOutsideTheDocumentsFolder) {
    const fs::path folder = Documents() / "page";
    fs::create_directories(folder / "page_files" / "deeper");
    WriteBytes(folder / "page_files" / "a.gif", "GIF89a inside");
    WriteBytes(folder / "page_files" / "deeper" / "b.gif", "GIF89a deeper");
    WriteBytes(Documents() / "secret.gif", "GIF89a secret");
    PageBrowser page(folder, nullptr);
    const auto load = [&](const QString& url) {
        return page.loadResource(QTextDocument::ImageResource, QUrl(url)).toByteArray();
    };
    EXPECT_EQ(load("page_files/a.gif"), "GIF89a inside");
    EXPECT_EQ(load("page_files/deeper/b.gif"), "GIF89a deeper");
    for (const QString& refused :
         {QString("../secret.gif"), Qt(Documents() / "secret.gif"),
          QUrl::fromLocalFile(Qt(Documents() / "secret.gif")).toString(),
          QString("http://example.org/a.gif"), QString("//example.org/a.gif"),
          QString("page_files/missing.gif")}) {
        EXPECT_TRUE(load(refused).isEmpty()) << refused.toStdString();
    }
    EXPECT_FALSE(
        page.loadResource(QTextDocument::StyleSheetResource, QUrl("page_files/a.gif")).isValid());
}

}  // namespace
}  // namespace sapwick::testing
