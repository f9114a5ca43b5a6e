// Stopping a batch: the Stop button in Browse's place and Escape, both taken while the documents
// are optimized, closing the window, and the list at the end of a batch.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>

#include "batch_results_window.h"
#include "screenshot.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

class BatchStopTest : public WindowTest {
  protected:
    // Four copies of the sample in a folder of their own, listed as a batch.
    void OpenBatch() {
        const fs::path folder = Documents() / "batch";
        fs::create_directories(folder);
        fs::copy(Documents() / "sample_files", folder / "sample_files",
                 fs::copy_options::recursive);
        std::vector<fs::path> pages;
        for (const char* name : {"one.htm", "two.htm", "three.htm", "four.htm"}) {
            fs::copy(Sample(), folder / name);
            pages.push_back(folder / name);
        }
        batch = folder;
        OpenFiles(pages);
    }

    fs::path batch;
};

// Posts a click at the centre of widget into the window's queue, as the window system does, the
// first time the batch's progress bar moves: while a document is optimized.
class ClickDuringTheBatch final : public QObject {
  public:
    ClickDuringTheBatch(MainWindow& window, QWidget& target) : window_(window), target_(target) {
        window.controls().progress->installEventFilter(this);
    }
    bool posted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || posted || !target_.isVisible()) return false;
        posted = true;
        const QPointF at = target_.mapTo(&window_, target_.rect().center());
        const QPointF global = window_.mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                window_.windowHandle(),
                new QMouseEvent(type, at, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        }
        return false;
    }

  private:
    MainWindow& window_;
    QWidget& target_;
};

TEST_F(BatchStopTest, TheStopButtonIsTakenWhileTheFirstDocumentIsOptimized) {
    ClickItem(menu_item::kPrefixOpt);
    OpenBatch();
    KeepBatchResults();
    ClickDuringTheBatch click(Window(), *Controls().stop);
    ClickOptimize();
    ASSERT_TRUE(click.posted);
    // The document on hand was finished; no other was begun.
    EXPECT_TRUE(fs::is_regular_file(batch / "opt-one.htm"));
    for (const char* name : {"opt-two.htm", "opt-three.htm", "opt-four.htm"}) {
        EXPECT_FALSE(fs::exists(batch / name)) << name;
    }
    EXPECT_EQ(batchSummary, "Сохранено: 1 из 4.\nПакет остановлен. Обработано: 1 из 4.");
    EXPECT_EQ(batchRows.size(), 4);
    EXPECT_EQ(batchRows.value(1), "two.htm | не обработан: пакет остановлен до него");
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Обработка остановлена");
    EXPECT_FALSE(Controls().stop->isVisible());
    EXPECT_TRUE(Controls().browse->isVisible());
}

// Other input during the batch is dropped as before: a click on Optimize does not run it again.
TEST_F(BatchStopTest, OtherInputDuringTheBatchIsStillDropped) {
    ClickItem(menu_item::kPrefixOpt);
    OpenBatch();
    KeepBatchResults();
    int runs = 0;
    QObject::connect(Controls().optimize, &QPushButton::clicked, [&] { ++runs; });
    ClickDuringTheBatch click(Window(), *Controls().optimize);
    ClickOptimize();
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(batchSummary, "Сохранено: 4 из 4.");
}

TEST_F(BatchStopTest, EscapeStopsTheBatch) {
    ClickItem(menu_item::kPrefixOpt);
    OpenBatch();
    KeepBatchResults();
    bool posted = false;
    QObject::connect(Controls().progress, &QProgressBar::valueChanged, [&] {
        if (posted || !Controls().stop->isVisible()) return;
        posted = true;
        QCoreApplication::postEvent(Window().windowHandle(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    });
    ClickOptimize();
    ASSERT_TRUE(posted);
    EXPECT_TRUE(batchSummary.contains("Пакет остановлен. Обработано: 1 из 4."))
        << batchSummary.toStdString();
}

// In ask-each-file mode each document's dialog came up at once: one Escape a file was the only
// way through. The dialog has a Stop of its own, and the window shows where the batch stands.
TEST_F(BatchStopTest, ABatchsSaveDialogCanStopItAndTheWindowShowsWhereItStands) {
    ClickItem(menu_item::kAskEachFile);
    OpenBatch();
    KeepBatchResults();
    const fs::path out = Documents() / "out";
    fs::create_directories(out);
    desktop.saveAnswers.push_back(Qt(out / "first.htm"));
    desktop.stopAtSave = 1;
    bool shot = false;
    desktop.whileSaveDialog = [&] {
        if (shot) return;
        shot = true;
        const MainWindowControls& c = Controls();
        EXPECT_TRUE(c.stop->isVisible());
        EXPECT_TRUE(c.stop->isEnabled());
        EXPECT_FALSE(c.browse->isVisible());
        EXPECT_EQ(TextOf(c.stop), "Стоп");
        EXPECT_TRUE(TextOf(c.statePanel).starts_with("файл 1 из 4, ")) << TextOf(c.statePanel);
        EXPECT_GT(c.progress->value(), 0);
        SaveScreenshot(Window(), "batch-in-progress",
                       {c.stop, c.statePanel, c.filesChosen, c.fileList, c.formatPanel});
    };
    ClickOptimize();
    EXPECT_EQ(desktop.stopCaptions, (QStringList{"Остановить пакет", "Остановить пакет"}));
    EXPECT_TRUE(fs::is_regular_file(out / "first.htm"));
    EXPECT_EQ(batchSummary, "Сохранено: 1 из 4.\nПакет остановлен. Обработано: 2 из 4.");
    EXPECT_EQ(batchRows.value(1), "two.htm | не сохранён: пакет остановлен");
}

// Alt+F4 waited until the last file was written.
TEST_F(BatchStopTest, ClosingTheWindowStopsTheBatchAndClosesItOnceTheDocumentIsDone) {
    ClickItem(menu_item::kAskEachFile);
    OpenBatch();
    KeepBatchResults();
    desktop.saveAnswers.push_back(std::nullopt);
    desktop.whileSaveDialog = [&] { Window().close(); };
    ClickOptimize();
    EXPECT_EQ(desktop.saveDocuments.size(), 1) << "a document was begun after the close";
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(batchSummary.contains("Пакет остановлен.")) << batchSummary.toStdString();
}

// The end of a batch lists where each result went, in each language.
TEST_F(BatchStopTest, ScreenshotsOfTheListAtTheEnd) {
    const struct {
        int languageItem;
        const char* name;
        const char* summary;
        const char* column;
    } languages[] = {
        {menu_item::kRussian, "batch-results", "Сохранено: 3 из 4.", "Результат"},
        {menu_item::kEnglish, "batch-results-english", "Stored: 3 of 4.", "Result"},
    };
    ClickItem(menu_item::kPrefixOpt);
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        ClickItem(language.languageItem);
        OpenBatch();
        WriteBytes(batch / "three.htm", "");  // no text: left as it is
        bool shown = false;
        desktop.modalScript = [&](QDialog& dialog) {
            auto* window = dynamic_cast<BatchResultsWindow*>(&dialog);
            ASSERT_NE(window, nullptr);
            shown = true;
            EXPECT_EQ(window->Summary().text().toStdString(), language.summary);
            ASSERT_EQ(window->List().topLevelItemCount(), 4);
            EXPECT_EQ(window->List().headerItem()->text(1).toStdString(), language.column);
            EXPECT_EQ(window->List().topLevelItem(0)->text(1), Qt(batch / "opt-one.htm"));
            SaveScreenshot(*window, language.name, {&window->Summary(), &window->OkButton()});
            window->OkButton().click();
        };
        ClickOptimize();
        EXPECT_TRUE(shown);
        fs::remove_all(batch);
    }
}

}  // namespace
}  // namespace sapwick::testing
