// Browse: the optimized document beside the original before it is saved, the saved page after.
#include "page_view.h"

#include <gtest/gtest.h>

#include "sapwick/workflow/menu_items.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// Checks which page the browse command shows, depending on what happened since the last optimize
// run. The fixture leaves an optimized, unsaved document, for which the command hands both texts
// to the page view of the window. After a save it opens the written file instead, until another
// run makes that file outdated. The original is read from disk when Browse runs, so a file removed
// by then ends in a message. The last test covers the size limit of the view, first on
// PageViewPart alone and then through the command.
class PageViewTest : public ::testing::Test {
  protected:
    // The member initializers have run by now, so document already holds its path. The file has to
    // be written before Open, and Open has to come before OptimizeCommand.
    void SetUp() override {
        bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
        WriteBytes(document, WordDocument("<p class=MsoNormal>Привет</p>"));
        bench.Open(document.string());
        OptimizeCommand(bench.app);
    }

    Workbench bench;
    ScriptedWindow& window = bench.window;
    // Built from bench.temp, so it must stay declared after bench.
    const fs::path document = bench.temp / "docs" / "report.htm";
};

// Browse worked only after a save: the level could not be judged before.
TEST_F(PageViewTest, BeforeASaveBrowseShowsTheResultBesideTheOriginal) {
    ASSERT_TRUE(window.Enabled(WindowButton::Browse));
    BrowseCommand(bench.app);
    ASSERT_EQ(window.pageViews.size(), 1u);
    const ScriptedWindow::ShownPage& shown = window.pageViews[0];
    const std::string original = ReadBytes(document);
    EXPECT_EQ(shown.caption, "Страница до и после обработки — report.htm");
    EXPECT_EQ(shown.original, original);
    EXPECT_EQ(shown.result, bench.app.state.DocumentText);
    EXPECT_EQ(shown.folder, bench.temp / "docs");
    EXPECT_EQ(shown.beforeHeading, "До обработки: " + std::to_string(original.size()) + " байт");
    EXPECT_EQ(shown.afterHeading,
              "После обработки: " + std::to_string(bench.app.state.DocumentText.size()) + " байт");
    EXPECT_TRUE(window.opened.empty());
}

TEST_F(PageViewTest, AfterASaveBrowseOpensTheSavedPageAndAfterAnotherRunTheViewAgain) {
    const fs::path saved = bench.temp / "out" / "saved.htm";
    fs::create_directories(saved.parent_path());
    bench.Save(saved.string());
    BrowseCommand(bench.app);
    EXPECT_EQ(window.opened, std::vector<std::string>{saved.string()});
    EXPECT_TRUE(window.pageViews.empty());

    // Another level and another run replace the text in memory, while the saved file still holds
    // the earlier result. One entry in opened therefore means that the second Browse did not open
    // that file again.
    bench.window.CheckRadio(menu_item::kClean);
    OptimizeCommand(bench.app);
    BrowseCommand(bench.app);
    EXPECT_EQ(window.opened.size(), 1u) << "the saved page is not this level's result";
    EXPECT_EQ(window.pageViews.size(), 1u);
}

TEST_F(PageViewTest, AnOriginalThatCannotBeReadNowIsNamed) {
    // The document is already open and optimized here, so Browse is the first step that can notice
    // the loss.
    fs::remove(document);
    BrowseCommand(bench.app);
    EXPECT_TRUE(window.pageViews.empty());
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], "Не удалось прочитать файл:\r\n" + document.string() +
                                      " (No such file or directory)");
}

// A document of 100 MB took minutes to be drawn: the view draws its beginning and says so.
TEST(PageViewPartTest, ALongDocumentIsCutBeforeATag) {
    const std::string head = "<html><body>";
    std::string text = head + std::string(kPageViewLimit, 'x');
    // Four bytes replace four, so the length stays the same and the tag starts 10 bytes before the
    // limit. The cut moves back to that point, so the view does not end inside or just after the
    // tag.
    text.replace(kPageViewLimit - 10, 4, "<p>y");
    EXPECT_EQ(PageViewPart(text).size(), kPageViewLimit - 10);
    EXPECT_EQ(PageViewPart("<p>short</p>"), "<p>short</p>");
    // With no tag to cut at, the text is cut at the limit itself.
    const std::string noTag(kPageViewLimit + 5, 'x');
    EXPECT_EQ(PageViewPart(noTag).size(), kPageViewLimit);

    Workbench bench;
    const fs::path large = bench.temp / "large.htm";
    // The paragraph alone fills the limit, so the tags around it push the document over it.
    WriteBytes(large, WordDocument("<p>" + std::string(kPageViewLimit, 'x') + "</p>"));
    bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal);
    bench.Open(large.string());
    OptimizeCommand(bench.app);
    BrowseCommand(bench.app);
    ASSERT_EQ(bench.window.pageViews.size(), 1u);
    EXPECT_TRUE(bench.window.pageViews[0].beforeHeading.ends_with(" МБ (показано начало)"))
        << bench.window.pageViews[0].beforeHeading;
    // At most the limit, not exactly: the cut may fall earlier, before a tag.
    EXPECT_LE(bench.window.pageViews[0].original.size(), kPageViewLimit);
}

}  // namespace
}  // namespace sapwick::testing
