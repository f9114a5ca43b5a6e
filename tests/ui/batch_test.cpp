// Optimize in batch mode, each batch mode chosen through the menu: where the results go, and the
// running totals the labels show.
#include <QListWidget>
#include <QPushButton>

#include "sapwick/files/text_file.h"
#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// The order counts: files are opened in it, Save dialogs are expected in it, and the window's list
// is compared with it. The number of names is also written out as 3 in the expected captions, so a
// change here needs those changed too.
const std::vector<std::string> kNames = {"sample.htm", "second.htm", "third.htm"};

// Tests prepare a folder with BatchFolder, list its documents with OpenBatch, click Optimize, and
// then check the files with ExpectOptimized and the labels with ExpectBatchTotals.
class BatchTest : public WindowTest {
  protected:
    // A folder of its own with the three documents and their pictures.
    fs::path BatchFolder(const std::string& name) {
        fs::path folder = Documents() / name;
        // The folder must exist before the pictures are copied, since fs::copy creates just the
        // last level, sample_files. Copying a document does not overwrite, so a second call with
        // the same name in one test would throw.
        fs::create_directories(folder);
        fs::copy(Sample().parent_path() / "sample_files", folder / "sample_files");
        for (const std::string& document : kNames)
            fs::copy(Sample(), folder / document);
        return folder;
    }

    void OpenBatch(const fs::path& folder) {
        std::vector<fs::path> paths;
        for (const std::string& document : kNames)
            paths.push_back(folder / document);
        OpenFiles(paths);
    }

    // The labels show the running totals of the batch.
    void ExpectBatchTotals() {
        // Call this after Optimize has run, with the interface in Russian, because the captions
        // are compared whole. The labels are checked against the application's own totals, and
        // BytesBefore in turn against the sample.
        const MainWindowControls& c = Controls();
        const DocumentStats& stats = App().state.Stats;
        // All the documents are copies of the sample, so the total is three times its text: 1000
        // bytes would give 3000. The size comes from Sample(), outside the batch folder, so it
        // holds even after the documents were replaced.
        EXPECT_EQ(stats.BytesBefore,
                  std::int64_t(kNames.size() * ReadTextDocument(Sample()).text.size()));
        // Strictly greater: the optimizer has to remove at least one tag, or the removed-tags
        // label would prove nothing.
        EXPECT_GT(stats.TagsBefore, stats.TagsAfter);
        const auto number = [](std::int64_t n) { return std::to_string(n); };
        // The caption stands with no name after it, as a batch has no single file to show.
        EXPECT_EQ(TextOf(c.fileName), "Имя файла: ");
        EXPECT_EQ(TextOf(c.sizeBefore), "Общий размер файлов: " + number(stats.BytesBefore));
        EXPECT_EQ(TextOf(c.tagCount), "Общее число тегов: " + number(stats.TagsBefore));
        EXPECT_EQ(TextOf(c.sizeAfter), "Общий размер файлов: " + number(stats.BytesAfter));
        // A derived figure: 3000 bytes before and 1200 after must show as 1800.
        EXPECT_EQ(TextOf(c.removedBytes),
                  "Удалено байт: " + number(stats.BytesBefore - stats.BytesAfter));
        EXPECT_EQ(TextOf(c.removedTags),
                  "Общее число удаленных тегов: " + number(stats.TagsBefore - stats.TagsAfter));
        EXPECT_EQ(TextOf(c.filesOptimized), "Оптимизировано файлов: 3");
        EXPECT_EQ(TextOf(c.statePanel), "Состояние: Обработка закончена");
        EXPECT_FALSE(c.optimize->isEnabled()) << "a batch is optimized once per Open";
        EXPECT_FALSE(c.browse->isEnabled());
    }

    // Each result holds the optimizer's output for its document, at the checked level and batch
    // mode, and the totals add up those documents.
    void ExpectStoredResults(const std::vector<fs::path>& results) {
        DocumentStats expected;
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            const Optimization optimized =
                OptimizedAt(FormattingLevel::Approximate, ReadTextDocument(Sample()).text);
            EXPECT_EQ(ReadBytes(results[i]), ApplyLineModel(optimized.text)) << results[i];
            expected.BytesAfter += std::int64_t(optimized.text.size());
            expected.TagsBefore += optimized.counters.tagsBefore;
            expected.TagsAfter += optimized.counters.tagsAfter;
        }
        const DocumentStats& stats = App().state.Stats;
        EXPECT_EQ(stats.BytesAfter, expected.BytesAfter);
        EXPECT_EQ(stats.TagsBefore, expected.TagsBefore);
        EXPECT_EQ(stats.TagsAfter, expected.TagsAfter);
    }

    static void ExpectOptimized(const fs::path& result) {
        // Just the start of the result is compared. A missing file fails twice, once in ReadBytes
        // and once here, because the empty string does not start with the doctype.
        EXPECT_TRUE(ReadBytes(result).starts_with("<!DOCTYPE HTML PUBLIC")) << result;
    }
};

TEST_F(BatchTest, ReplaceOriginalRewritesTheDocumentsRead) {
    const fs::path folder = BatchFolder("replace");
    ClickItem(menu_item::kReplaceOriginal);
    OpenBatch(folder);
    ClickOptimize();
    // The results have the same paths as the documents opened, so finding the optimizer's doctype
    // there shows they were rewritten in place.
    std::vector<fs::path> results;
    for (const std::string& name : kNames)
        results.push_back(folder / name);
    for (const fs::path& result : results)
        ExpectOptimized(result);
    ExpectBatchTotals();
    // Replacing the originals must finish without putting a notice before the user.
    EXPECT_TRUE(desktop.notices.isEmpty());
}

TEST_F(BatchTest, PrefixOptWritesBesideTheDocuments) {
    const fs::path folder = BatchFolder("prefix");
    ClickItem(menu_item::kPrefixOpt);
    OpenBatch(folder);
    ClickOptimize();
    std::vector<fs::path> results;
    for (const std::string& name : kNames) {
        // sample.htm becomes opt-sample.htm in the same folder, and the document itself must still
        // match the sample byte for byte.
        results.push_back(folder / ("opt-" + name));
        EXPECT_EQ(ReadBytes(folder / name), ReadBytes(Sample())) << "the document read changed";
    }
    for (const fs::path& result : results)
        ExpectOptimized(result);
    ExpectBatchTotals();
}

TEST_F(BatchTest, OtherFolderStoresResultsAndPicturesInTheChosenFolder) {
    const fs::path folder = BatchFolder("source");
    const fs::path out = Documents() / "out";
    fs::create_directories(out);
    // The answer is queued before the mode is chosen, so it is ready whichever later step asks for
    // the folder.
    desktop.folderAnswers.push_back(QString::fromStdString(out.string()));
    ClickItem(menu_item::kOtherFolder);
    OpenBatch(folder);
    ClickOptimize();
    std::vector<fs::path> results;
    for (const std::string& name : kNames) {
        results.push_back(out / name);
        // Pictures go into a folder named after the document's stem: those of second.htm are
        // expected in out/second, although the sources share one sample_files.
        const std::string stem = fs::path(name).stem().string();
        EXPECT_TRUE(fs::is_regular_file(out / stem / "image001.gif")) << stem;
        EXPECT_TRUE(fs::is_regular_file(out / stem / "image002.png")) << stem;
    }
    for (const fs::path& result : results)
        ExpectOptimized(result);
    ExpectBatchTotals();
}

TEST_F(BatchTest, AskEachFileSavesEveryResultWhereTheUserSays) {
    const fs::path folder = BatchFolder("ask");
    const fs::path out = Documents() / "chosen";
    fs::create_directories(out);
    ClickItem(menu_item::kAskEachFile);
    OpenBatch(folder);
    // Answers are matched by position: sample.htm is saved as one.htm, second.htm as two.htm and
    // third.htm as three.htm. They must be queued before Optimize is clicked.
    std::vector<fs::path> results = {out / "one.htm", out / "two.htm", out / "three.htm"};
    for (const fs::path& result : results) {
        desktop.saveAnswers.push_back(QString::fromStdString(result.string()));
    }
    ClickOptimize();
    // Each dialog names the document whose result it saves.
    EXPECT_EQ(desktop.saveDocuments, (QStringList{"sample.htm", "second.htm", "third.htm"}));
    for (const fs::path& result : results) {
        ExpectOptimized(result);
        // The picture folder follows the name chosen in the dialog, not the document's: for
        // sample.htm saved as one.htm it is chosen/one.
        EXPECT_TRUE(fs::is_regular_file(out / result.stem() / "image001.gif")) << result;
    }
    ExpectBatchTotals();
}

TEST_F(BatchTest, InEnglishTheTotalsAreBareNumbers) {
    ClickItem(menu_item::kEnglish);
    const fs::path folder = BatchFolder("english");
    ClickItem(menu_item::kPrefixOpt);
    OpenBatch(folder);
    ClickOptimize();
    const DocumentStats& stats = App().state.Stats;
    // ExpectBatchTotals cannot serve here, as it expects Russian captions. In English these labels
    // hold the digits alone, while the file count and the state keep their words.
    EXPECT_EQ(TextOf(Controls().sizeBefore), std::to_string(stats.BytesBefore));
    EXPECT_EQ(TextOf(Controls().tagCount), std::to_string(stats.TagsBefore));
    EXPECT_EQ(TextOf(Controls().sizeAfter), std::to_string(stats.BytesAfter));
    EXPECT_EQ(TextOf(Controls().filesOptimized), "Optimized files: 3");
    EXPECT_EQ(TextOf(Controls().statePanel), "Condition of the processing: Optimize Finished");
}

// The main window after a batch, in each language: every caption drawn whole.
TEST_F(BatchTest, ScreenshotsAfterABatch) {
    // The name serves three times: as the trace label, the batch folder and the screenshot.
    const struct {
        int languageItem;
        const char* name;
        const char* filesChosen;
        const char* filesOptimized;
        const char* state;
    } languages[] = {
        {menu_item::kRussian, "batch-russian", "Выбрано файлов: 3", "Оптимизировано файлов: 3",
         "Состояние: Обработка закончена"},
        {menu_item::kEnglish, "batch-english", "Files is Chose: 3", "Optimized files: 3",
         "Condition of the processing: Optimize Finished"},
    };
    // Chosen once for both rounds; the loop changes just the language and the folder.
    ClickItem(menu_item::kPrefixOpt);
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        ClickItem(language.languageItem);
        // The names differ, so the second round gets a fresh folder and its copies meet no
        // existing files.
        const fs::path folder = BatchFolder(language.name);
        // Opening again is needed in each round, because Optimize is disabled once a batch has
        // run.
        OpenBatch(folder);
        ClickOptimize();
        const MainWindowControls& c = Controls();
        // ASSERT rather than EXPECT: a wrong text ends the test before a misleading screenshot is
        // saved.
        ASSERT_EQ(TextOf(c.filesChosen), language.filesChosen);
        ASSERT_EQ(TextOf(c.filesOptimized), language.filesOptimized);
        // Appending an empty path adds the closing separator, so the label must read like
        // ".../batch-russian/".
        ASSERT_EQ(TextOf(c.folder), (folder / "").string());
        ASSERT_EQ(Window().FileListEntries(), kNames);
        ASSERT_EQ(TextOf(c.statePanel), language.state);
        SaveScreenshot(Window(), language.name,
                       {c.fileList, c.batchTitle, c.filesChosen, c.filesOptimized,
                        c.saveFolderHeading, c.folder, c.sizeBefore, c.tagCount, c.sizeAfter,
                        c.removedBytes, c.removedTags, c.formatPanel, c.statePanel});
    }
}

}  // namespace
}  // namespace sapwick::testing
