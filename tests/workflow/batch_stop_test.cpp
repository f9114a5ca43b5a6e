// A batch stopped between documents or in a save dialog, where it stands while it runs, and the
// list of what became of each document at its end.
#include <gtest/gtest.h>

#include <limits>

#include "sapwick/workflow/menu_items.h"
#include "statistics_labels.h"
#include "workflow_fixture.h"

namespace sapwick::testing {
namespace {

const std::string kPrefix = "Состояние: ";

class BatchStopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a.htm", "b.htm", "c.htm"}) {
            WriteBytes(source / name, WordDocument(std::string("<p>") + name + "</p>"));
            originals[name] = ReadBytes(source / name);
        }
    }

    void Run(int batchItem) {
        bench.Check(menu_item::kApproximate, batchItem);
        bench.Open(source.string() + "\ra.htm\rb.htm\rc.htm");
        OptimizeCommand(bench.app);
    }

    std::vector<BatchResults::Kind> Kinds() const {
        std::vector<BatchResults::Kind> kinds;
        for (const BatchResults::Entry& entry : window.results.at(0).entries)
            kinds.push_back(entry.kind);
        return kinds;
    }

    Workbench bench;
    ScriptedWindow& window = bench.window;
    const fs::path source = bench.temp / "docs";
    std::map<std::string, std::string> originals;
};

using Kind = BatchResults::Kind;

// Alt+F4 waited until the last file was written, and nothing else could stop a batch.
TEST_F(BatchStopTest, StoppedBetweenDocumentsTheNextIsNotBegun) {
    window.stopAtQuery = 2;  // asked before each document: true before the second
    Run(menu_item::kPrefixOpt);
    EXPECT_TRUE(fs::exists(source / "opt-a.htm"));
    EXPECT_FALSE(fs::exists(source / "opt-b.htm"));
    EXPECT_FALSE(fs::exists(source / "opt-c.htm"));
    for (const auto& [name, bytes] : originals)
        EXPECT_EQ(ReadBytes(source / name), bytes);
    EXPECT_EQ(window.batchRunning, (std::vector<bool>{true, false}));
    ASSERT_EQ(window.results.size(), 1u);
    EXPECT_EQ(window.results[0].summary,
              "Сохранено: 1 из 3.\r\nПакет остановлен. Обработано: 1 из 3.");
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Stored, Kind::NotStarted, Kind::NotStarted}));
    EXPECT_EQ(window.results[0].entries[1].text, "не обработан: пакет остановлен до него");
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: 1");
    EXPECT_EQ(window.stateHistory.back(), kPrefix + "Обработка остановлена");
}

// One Escape a file was needed to get through an ask-each-file batch.
TEST_F(BatchStopTest, StoppedInASaveDialogThatDocumentIsNotSavedAndNoneAfterIt) {
    const fs::path out = bench.temp / "out";
    fs::create_directories(out);
    window.saveAnswers.push_back((out / "one.htm").string());
    window.stopAtSaveDialog = 1;
    Run(menu_item::kAskEachFile);
    EXPECT_EQ(window.dialogsRun["save"], 2) << "no dialog after the one stopped in";
    EXPECT_TRUE(fs::exists(out / "one.htm"));
    EXPECT_EQ(FolderContents(out).size(), 1u);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Stored, Kind::NotSaved, Kind::NotStarted}));
    EXPECT_EQ(window.results[0].entries[0].text, (out / "one.htm").string());
    EXPECT_EQ(window.results[0].entries[1].text, "не сохранён: пакет остановлен");
    EXPECT_EQ(window.results[0].summary,
              "Сохранено: 1 из 3.\r\nПакет остановлен. Обработано: 2 из 3.");
}

// A cancelled save counted as optimized.
TEST_F(BatchStopTest, ACancelledSaveIsListedAndNotCounted) {
    const fs::path out = bench.temp / "out";
    fs::create_directories(out);
    window.saveAnswers = {std::nullopt, (out / "b.htm").string(), std::nullopt};
    Run(menu_item::kAskEachFile);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::NotSaved, Kind::Stored, Kind::NotSaved}));
    EXPECT_EQ(window.results[0].entries[0].text, "не сохранён: сохранение отменено");
    EXPECT_EQ(window.results[0].summary, "Сохранено: 1 из 3.");
    EXPECT_EQ(window.Label(WindowLabel::FilesOptimized), "Оптимизировано файлов: 1");
    EXPECT_EQ(window.stateHistory.back(), kPrefix + "Обработка закончена");
}

// The bar started again for every file: it now goes once over the bytes of all of them, and the
// state panel says which file of how many and how far the bytes are.
TEST_F(BatchStopTest, TheProgressIsThatOfTheWholeBatch) {
    std::uint64_t total = 0;
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        total += fs::file_size(source / name);
    Run(menu_item::kPrefixOpt);
    ASSERT_FALSE(window.batchProgress.empty());
    EXPECT_EQ(window.batchProgress.front(), std::make_pair(std::uint64_t{0}, total));
    EXPECT_EQ(window.batchProgress.back(), std::make_pair(total, total));
    for (std::size_t i = 1; i < window.batchProgress.size(); ++i) {
        EXPECT_LE(window.batchProgress[i - 1].first, window.batchProgress[i].first) << i;
    }
    for (const char* file : {"файл 1 из 3, ", "файл 2 из 3, ", "файл 3 из 3, "}) {
        const bool shown =
            std::any_of(window.stateHistory.begin(), window.stateHistory.end(),
                        [&](const std::string& text) { return text.starts_with(file); });
        EXPECT_TRUE(shown) << file;
    }
    // The bytes of all three in the unit of the whole: 3 documents of about 450 bytes.
    const auto last =
        std::find_if(window.stateHistory.rbegin(), window.stateHistory.rend(),
                     [](const std::string& text) { return text.starts_with("файл 3 из 3, "); });
    ASSERT_NE(last, window.stateHistory.rend());
    EXPECT_TRUE(last->ends_with(" КБ")) << *last;
    EXPECT_EQ(window.results.at(0).summary, "Сохранено: 3 из 3.");
    EXPECT_EQ(window.Label(WindowLabel::Folder), (source / "").string());
}

// 21 links to a page of 107.7 MB showed "Общий размер файлов: 2147483647".
TEST(BatchTotalsTest, TotalsBeyond2GiBAreShownWhole) {
    Workbench bench;
    DocumentFigures page{112931635, 40000000, 3000000, 1000000};
    for (int i = 0; i < 21; ++i)
        AddToTotals(bench.app.state.Stats, page);
    ShowBatchTotals(bench.app, 21);
    EXPECT_EQ(bench.window.Label(WindowLabel::SizeBefore), "Общий размер файлов: 2371564335");
    EXPECT_EQ(bench.window.Label(WindowLabel::SizeAfter), "Общий размер файлов: 840000000");
    EXPECT_EQ(bench.window.Label(WindowLabel::RemovedBytes), "Удалено байт: 1531564335");
    EXPECT_EQ(bench.window.Label(WindowLabel::TagCount), "Общее число тегов: 63000000");
    EXPECT_EQ(bench.window.Label(WindowLabel::RemovedTags),
              "Общее число удаленных тегов: 42000000");

    std::int64_t counter = std::numeric_limits<std::int64_t>::max() - 1;
    AddToCounter(counter, 5);
    EXPECT_EQ(counter, std::numeric_limits<std::int64_t>::max()) << "it stays at the largest";
    AddToCounter(counter, -1);
    EXPECT_EQ(counter, std::numeric_limits<std::int64_t>::max() - 1);
}

}  // namespace
}  // namespace sapwick::testing
