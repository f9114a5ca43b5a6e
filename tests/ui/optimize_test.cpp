// The Optimize button on a single document: the result at the checked level, and the labels.
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "document_decoding.h"
#include "sapwick/files/text_file.h"
#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using OptimizeTest = WindowTest;

// The labels Optimize fills for a single document, from an independent run of the optimizer.
void ExpectSingleStatistics(const MainWindowControls& c, const std::string& original,
                            const Optimization& expected) {
    // Generic, because the values differ in type: sizes are unsigned, the differences can be
    // signed.
    const auto number = [](auto n) { return std::to_string(n); };
    // Signed, so that a result larger than its original gives a negative count of removed bytes:
    // 100 bytes grown to 120 give -20, where an unsigned subtraction would wrap to a huge number.
    const auto sizeAfter = std::int64_t(expected.text.size());
    const auto tags = expected.counters;
    // The name is fixed, so this helper only fits runs on Sample().
    EXPECT_EQ(TextOf(c.fileName), "Имя файла: sample.htm");
    EXPECT_EQ(TextOf(c.sizeBefore), "Размер файла: " + number(original.size()) + " байт");
    EXPECT_EQ(TextOf(c.tagCount), "Число тегов: " + number(tags.tagsBefore));
    // Unlike the size before, this label carries no unit after the number.
    EXPECT_EQ(TextOf(c.sizeAfter), "Размер файла: " + number(sizeAfter));
    // Removed tags are a difference and not a counter of their own: 50 tags before and 20 after
    // give 30.
    EXPECT_EQ(TextOf(c.removedTags),
              "Число удаленных тегов: " + number(tags.tagsBefore - tags.tagsAfter));
    EXPECT_EQ(TextOf(c.removedBytes),
              "Удалено байт: " + number(std::int64_t(original.size()) - sizeAfter));
    EXPECT_EQ(TextOf(c.statePanel), "Состояние: Обработка закончена");
}

TEST_F(OptimizeTest, SingleDocumentAtEachLevel) {
    // Taken from the file, since DocumentText holds the optimized text after a run and could no
    // longer serve as the input of the expected result.
    const std::string original = ReadTextDocument(Sample()).text;
    const std::pair<int, FormattingLevel> levels[] = {
        {menu_item::kMaximum, FormattingLevel::Maximum},
        {menu_item::kApproximate, FormattingLevel::Approximate},
        {menu_item::kClean, FormattingLevel::Clean}};
    for (const auto& [item, level] : levels) {
        SCOPED_TRACE(item);
        ClickItem(item);
        // Opened anew in each pass, so every level starts from a freshly loaded document; running
        // again without reopening is tested separately below.
        OpenFiles({Sample()});
        ClickOptimize();
        const Optimization expected = OptimizedAt(level, original);
        EXPECT_EQ(App().state.DocumentText, expected.text);
        ExpectSingleStatistics(Controls(), original, expected);
        EXPECT_EQ(Controls().preview->toPlainText(),
                  DecodeDocumentBytes(expected.text, "").replace("\r\n", "\n"));
        EXPECT_TRUE(Controls().optimize->isEnabled()) << "a single document can be optimized again";
        EXPECT_TRUE(Controls().browse->isEnabled()) << "it shows the result as a page";
        // The bar has to be back at its start once the run is over, not left at its last position.
        EXPECT_EQ(Controls().progress->value(), 0);
        // Notices pile up over the passes, so this also covers the opening of the file in each of
        // them.
        EXPECT_TRUE(desktop.notices.isEmpty());
    }
}

// The level is read when Optimize runs: another level gives that level's result of the document.
TEST_F(OptimizeTest, AgainAfterChangingTheLevel) {
    const std::string original = ReadTextDocument(Sample()).text;
    OpenFiles({Sample()});
    ClickOptimize();
    ClickItem(menu_item::kClean);
    // By now DocumentText holds the result of the first run. The second one must still start from
    // the document as it was opened: working on that result would put its smaller size and tag
    // count into the "before" labels, which are compared with the original here.
    ClickOptimize();
    const Optimization expected = OptimizedAt(FormattingLevel::Clean, original);
    EXPECT_EQ(App().state.DocumentText, expected.text);
    ExpectSingleStatistics(Controls(), original, expected);
}

TEST_F(OptimizeTest, DocumentWithoutBodyIsReported) {
    const fs::path page = Documents() / "headless.htm";
    // Naming Word and ending in "</html>" gets the page through opening without a notice. The list
    // compared below has exactly one entry, so that notice comes from Optimize, which finds no
    // body.
    WriteBytes(page, "<html><head><title>Microsoft Word</title></head></html>\r\n");
    OpenFiles({page});
    ClickOptimize();
    EXPECT_EQ(desktop.notices,
              QStringList{"Внимание!\r\nЛибо Вы не открыли файл,\r\nлибо это не HTML файл!"});
}

TEST_F(OptimizeTest, ScreenshotOfTheOptimizedSample) {
    const std::string original = ReadTextDocument(Sample()).text;
    // No level is clicked, so the run uses the one checked at the start; the expected result below
    // shows that this is Approximate.
    OpenFiles({Sample()});
    ClickOptimize();
    const MainWindowControls& c = Controls();
    ExpectSingleStatistics(c, original, OptimizedAt(FormattingLevel::Approximate, original));
    // The opened sample starts with "<html" and its result with "<!DOCTYPE", so this tells the two
    // apart. Being an ASSERT, it stops the test before the screenshot, which the EXPECTs inside
    // ExpectSingleStatistics do not.
    ASSERT_TRUE(c.preview->toPlainText().startsWith("<!DOCTYPE"));
    SaveScreenshot(Window(), "optimized-sample",
                   {c.preview, c.fileName, c.sizeBefore, c.tagCount, c.sizeAfter, c.removedBytes,
                    c.removedTags, c.optimize, c.browse, c.formatPanel, c.statePanel});
}

}  // namespace
}  // namespace sapwick::testing
