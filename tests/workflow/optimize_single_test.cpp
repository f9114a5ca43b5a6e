// Optimize in single mode: the opened document is optimized and the statistics show the change.
#include <gtest/gtest.h>

#include <new>

#include "sapwick/files/text_file.h"
#include "sapwick/optimizer.h"
#include "sapwick/workflow/menu_checks.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

// Runs the optimize command on documents opened through a test bench with a scripted window, then
// inspects the text, statistics, labels, buttons and messages it leaves behind. Expected text is
// mostly computed on the side, from the same opened text and the level checked in the window, so
// the tests follow the engine and not a stored result. The order is open, copy the text, optimize,
// compare, because the command replaces the text it worked on. The cases with a lost file or too
// little memory also check that the old text survives and the button stays usable.
const std::string kPrefix = "Состояние: ";

class OptimizeSingleTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so a level that one test changes with
    // CheckRadio is back at kApproximate in the next.
    void SetUp() override { bench.Check(menu_item::kApproximate, menu_item::kReplaceOriginal); }

    Workbench bench;
    // window and state are references into bench, so bench must stay declared above them: members
    // are initialized in the order of their declaration.
    ScriptedWindow& window = bench.window;
    AppState& state = bench.app.state;
};

TEST_F(OptimizeSingleTest, TheSampleIsOptimizedAndTheLabelsShowTheCounts) {
    const fs::path sample = fs::path(SAPWICK_SOURCE_DIR) / "examples" / "sample.htm";
    bench.Open(sample.string());
    ASSERT_TRUE(window.messages.empty());
    // A copy, not a reference: OptimizeCommand replaces DocumentText, and the sizes and the
    // expected text below need the text from before the run.
    const std::string opened = state.DocumentText;

    OptimizeCommand(bench.app);

    // What the engine makes of the same text with the same checks.
    std::string expected = opened;
    OptimizeOptions options;
    options.level = CheckedLevel(window);
    // OptimizeDocument changes expected in place and returns the tag counts, so one call gives
    // both the text and the counters to compare with.
    const OptimizeResult counters = OptimizeDocument(expected, options);
    EXPECT_EQ(state.DocumentText, expected);
    EXPECT_LT(expected.size(), opened.size());
    EXPECT_EQ(window.preview, expected);
    EXPECT_EQ(state.Stats.BytesBefore, static_cast<std::int32_t>(opened.size()));
    EXPECT_EQ(state.Stats.BytesAfter, static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(state.Stats.TagsBefore, counters.tagsBefore);
    EXPECT_EQ(state.Stats.TagsAfter, counters.tagsAfter);
    EXPECT_EQ(window.Label(WindowLabel::TagCount),
              "Число тегов: " + std::to_string(counters.tagsBefore));
    EXPECT_EQ(window.Label(WindowLabel::SizeAfter),
              "Размер файла: " + std::to_string(expected.size()));
    EXPECT_EQ(window.Label(WindowLabel::RemovedTags),
              "Число удаленных тегов: " + std::to_string(counters.tagsBefore - counters.tagsAfter));
    // Both sizes are unsigned, so this difference is a plain count only while the result is the
    // shorter text, as EXPECT_LT above checks. Growth has a test of its own further down.
    EXPECT_EQ(window.Label(WindowLabel::RemovedBytes),
              "Удалено байт: " + std::to_string(opened.size() - expected.size()));
    // Only the size before carries the unit.
    EXPECT_EQ(window.Label(WindowLabel::SizeBefore),
              "Размер файла: " + std::to_string(opened.size()) + " байт");
    EXPECT_EQ(window.Label(WindowLabel::FileName), "Имя файла: sample.htm");

    EXPECT_FALSE(window.progress.empty());
    // The last report puts the bar back to 0, so a finished run does not leave it filled.
    EXPECT_EQ(window.progress.back(), 0);
    EXPECT_TRUE(state.OptimizedOnce);
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
    EXPECT_TRUE(window.Enabled(WindowButton::Browse)) << "it shows the result as a page";
    EXPECT_EQ(window.stateHistory.back(), kPrefix + "Обработка закончена");
    // end()[-2] is the entry before the last one. The two checks together fix the order: the
    // single mode text first, the finished text after it.
    EXPECT_EQ(window.stateHistory.end()[-2], kPrefix + "Одиночная обработка");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.dialogsRun.count("save"), 0u) << "single mode stores nothing";
}

TEST_F(OptimizeSingleTest, ARepeatedRunStartsAgainFromTheOpenedFile) {
    const fs::path sample = fs::path(SAPWICK_SOURCE_DIR) / "examples" / "sample.htm";
    // Something else was saved before: a repeated run must not start from it.
    state.LastSavedPath = bench.temp / "other.htm";
    WriteBytes(state.LastSavedPath, WordDocument("<p>another document</p>"));
    bench.Open(sample.string());
    const std::string opened = state.DocumentText;

    const int levels[] = {menu_item::kClean, menu_item::kMaximum, menu_item::kApproximate};
    // The expected text is made from opened in each round. If a run began with the result of the
    // round before, or with the other document saved above, its text or its BytesBefore would
    // differ from these values.
    for (const int level : levels) {
        SCOPED_TRACE(level);
        window.CheckRadio(level);
        OptimizeCommand(bench.app);
        EXPECT_EQ(state.DocumentText, Optimized(window, opened));
        EXPECT_EQ(state.Stats.BytesBefore, static_cast<std::int32_t>(opened.size()));
        EXPECT_TRUE(window.messages.empty());
    }
    // Guards the loop above: if two levels gave the same text, a run that ignored the newly
    // checked level could pass unnoticed.
    window.CheckRadio(menu_item::kMaximum);
    const std::string maximum = Optimized(window, opened);
    window.CheckRadio(menu_item::kClean);
    EXPECT_NE(maximum, Optimized(window, opened)) << "the levels give different results";
}

TEST_F(OptimizeSingleTest, ARepeatedRunNamesAnOpenedFileThatIsGone) {
    const fs::path path = bench.temp / "docs" / "report.htm";
    WriteBytes(path, WordDocument("<p>text</p>"));
    bench.Open(path.string());
    OptimizeCommand(bench.app);
    const std::string firstResult = state.DocumentText;
    // The first run needs the file, so it is removed only now. The second run reads the path
    // again, fails, and must leave the first result in place.
    fs::remove(path);

    OptimizeCommand(bench.app);
    // An assertion that ends the test, because messages[0] below must not be read from an empty
    // list.
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_TRUE(window.messages[0].starts_with(bench.app.strings.MsgCannotRead));
    EXPECT_NE(window.messages[0].find(path.string()), std::string::npos);
    EXPECT_EQ(state.DocumentText, firstResult);
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
}

TEST_F(OptimizeSingleTest, ADocumentThatDoesNotFitIntoMemoryIsNamedAndCanBeTriedAgain) {
    const fs::path path = bench.temp / "docs" / "report.htm";
    const std::string page = WordDocument("<p>text</p>");
    WriteBytes(path, page);
    bench.Open(path.string());
    // Throwing from the progress callback puts std::bad_alloc in the middle of the run, so a small
    // page is enough to reach the handling of a document that is too large.
    window.onProgress = [](int position) {
        if (position == 1) throw std::bad_alloc();
    };
    OptimizeCommand(bench.app);
    // The size named is that of the bytes on disk, page.size(), while the text in the window is
    // the page after ApplyLineModel.
    EXPECT_EQ(window.messages,
              std::vector<std::string>{"Документ не обработан:\r\n" + path.string() +
                                       " (слишком велик для " +
                                       "обработки: " + std::to_string(page.size()) + " байт)"});
    EXPECT_TRUE(window.Enabled(WindowButton::Optimize));
    EXPECT_EQ(window.status[StatusPanel::State], kPrefix + "Ожидание");
    EXPECT_EQ(state.DocumentText, ApplyLineModel(page)) << "the window still holds what it shows";
    EXPECT_FALSE(state.OptimizedOnce);

    // Without the callback the same document goes through, which shows that the failed run left
    // nothing behind that blocks the next one.
    window.onProgress = nullptr;
    window.messages.clear();
    OptimizeCommand(bench.app);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(state.DocumentText, Optimized(window, ApplyLineModel(page)));
}

// A missing body ends the run with a notice and not with a partly changed text; as nothing was
// changed, the removed bytes are 0.
TEST_F(OptimizeSingleTest, ADocumentWithoutBodyShowsTheNoticeAndStaysAsItWas) {
    const fs::path path = bench.temp / "nobody.htm";
    WriteBytes(path, "<html><head><title>Microsoft Word</title></head></html>");
    bench.Open(path.string());
    const std::string opened = state.DocumentText;
    OptimizeCommand(bench.app);
    EXPECT_EQ(window.messages, std::vector<std::string>{bench.app.strings.MsgNoBody});
    EXPECT_EQ(state.DocumentText, opened);
    EXPECT_EQ(window.Label(WindowLabel::RemovedBytes), "Удалено байт: 0");
}

TEST_F(OptimizeSingleTest, AGrowingDocumentShowsNegativeRemovedCounts) {
    // A bare body gains the DOCTYPE, head and META lines.
    const fs::path path = bench.temp / "tiny.htm";
    WriteBytes(path, "<body><p>Microsoft Word</p></body></html>");
    bench.Open(path.string());
    OptimizeCommand(bench.app);
    EXPECT_GT(state.Stats.BytesAfter, state.Stats.BytesBefore);
    // The minus sign is written by hand before a positive difference. A text that grows from 40 to
    // 100 bytes, for instance, must be shown as -60, not as 60 and not as a huge unsigned number.
    EXPECT_EQ(window.Label(WindowLabel::RemovedBytes),
              "Удалено байт: -" + std::to_string(state.Stats.BytesAfter - state.Stats.BytesBefore));
}

TEST_F(OptimizeSingleTest, AnEmptyListOnlyMovesTheStatePanel) {
    // The first Open after start-up cancelled: batch mode with an empty list.
    bench.Open(std::nullopt);
    // Open has already written to the panel and perhaps to the messages. Clearing both lets the
    // next checks compare the complete history of OptimizeCommand alone.
    window.stateHistory.clear();
    window.messages.clear();
    OptimizeCommand(bench.app);
    EXPECT_EQ(window.stateHistory, (std::vector<std::string>{kPrefix + "Одиночная обработка",
                                                             kPrefix + "Обработка закончена"}));
    EXPECT_FALSE(window.Enabled(WindowButton::Optimize));
    EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace sapwick::testing
