// The progress bar, and the rule that the window handles no input while a document is
// optimized: the bar is painted at once, and input that comes meanwhile is dropped.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

#include "sapwick/files/text_file.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using ProgressTest = WindowTest;

TEST_F(ProgressTest, PositionsBeyondTheRangeAreShownAtItsEnds) {
    const std::pair<int, int> positions[] = {{7, 7},     {25, 25}, {26, 25},
                                             {1000, 25}, {0, 0},   {-3, 0}};
    for (const auto& [position, shown] : positions) {
        Window().SetProgress(position);
        EXPECT_EQ(Controls().progress->value(), shown) << position;
    }
}

// Records what reaches the widgets while it is recording.
class EventRecorder final : public QObject {
  public:
    EventRecorder(QWidget& progress, QWidget& keyTarget)
        : progress_(progress), keyTarget_(keyTarget) {
        qApp->installEventFilter(this);
    }
    ~EventRecorder() override { qApp->removeEventFilter(this); }

    bool recording = false;
    int progressPaints = 0;      // while recording
    int keyPressesRecorded = 0;  // while recording
    int keyPresses = 0;          // at any time

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (recording && event->type() == QEvent::Paint && target == &progress_) ++progressPaints;
        // A key press goes on to the parents of a widget that does not take it; count it once.
        if (event->type() == QEvent::KeyPress && target == &keyTarget_) {
            ++keyPresses;
            if (recording) ++keyPressesRecorded;
        }
        return false;
    }

  private:
    QWidget& progress_;
    QWidget& keyTarget_;
};

TEST_F(ProgressTest, PaintedAtOnceWithoutHandlingEvents) {
    EventRecorder recorder(*Controls().progress, *Controls().fileList);
    recorder.recording = true;
    Window().SetProgress(12);
    EXPECT_GE(recorder.progressPaints, 1);
}

// Posts a click and a key press to the window, as the window system queues them, the first time
// the progress bar is painted: while a document is being optimized.
class InputDuringARun final : public QObject {
  public:
    // at: where the click goes, in the window's coordinates.
    InputDuringARun(MainWindow& window, QPoint at) : window_(window), at_(at) {
        window.controls().progress->installEventFilter(this);
    }

    bool posted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || posted) return false;
        posted = true;
        QWindow* handle = window_.windowHandle();
        const QPointF at = at_;
        const QPointF global = window_.mapToGlobal(at_);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                handle,
                new QMouseEvent(type, at, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        }
        QCoreApplication::postEvent(handle,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        return false;
    }

  private:
    MainWindow& window_;
    QPoint at_;
};

// Key presses that reach any widget of the window.
class KeyPressCounter final : public QObject {
  public:
    KeyPressCounter() { qApp->installEventFilter(this); }
    ~KeyPressCounter() override { qApp->removeEventFilter(this); }
    int keyPresses = 0;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && target->isWidgetType()) ++keyPresses;
        return false;
    }
};

QPoint CentreOf(MainWindow& window, const QWidget& widget) {
    return widget.mapTo(&window, widget.rect().center());
}

TEST_F(ProgressTest, NoInputIsHandledWhileADocumentIsOptimized) {
    OpenFiles({Sample()});
    EventRecorder recorder(*Controls().progress, *Controls().fileList);
    QCoreApplication::postEvent(Controls().fileList,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    recorder.recording = true;
    ClickOptimize();
    recorder.recording = false;
    EXPECT_GE(recorder.progressPaints, 1) << "the progress bar did not move on screen";
    EXPECT_EQ(recorder.keyPressesRecorded, 0) << "a key press was handled during the optimization";
    EXPECT_EQ(App().state.DocumentText,
              OptimizedAt(FormattingLevel::Approximate, ReadTextDocument(Sample()).text).text);
}

// A second click on Optimize during a run was queued and ran the whole job again afterwards.
TEST_F(ProgressTest, InputThatArrivesDuringARunIsDroppedNotReplayed) {
    OpenFiles({Sample()});
    int runs = 0;
    QObject::connect(Controls().optimize, &QPushButton::clicked, [&] { ++runs; });
    KeyPressCounter keys;
    InputDuringARun input(Window(), CentreOf(Window(), *Controls().optimize));
    ClickOptimize();
    QApplication::processEvents();
    ASSERT_TRUE(input.posted);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(keys.keyPresses, 0);
    EXPECT_EQ(TextOf(Controls().statePanel), "Состояние: Обработка закончена");

    // Input that comes once the run is over is handled as always.
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {},
                      CentreOf(Window(), *Controls().optimize));
    EXPECT_EQ(runs, 2);
}

// In a batch: a click on the menu bar during the run does not open the menu afterwards.
TEST_F(ProgressTest, InputDuringABatchIsDroppedToo) {
    const fs::path second = CopySample("second");
    ClickItem(menu_item::kPrefixOpt);
    OpenFiles({Sample(), second});
    const QMenuBar& bar = *Window().menuBar();
    const QRect fileTitle = bar.actionGeometry(&Window().menu().Item(0));
    InputDuringARun input(Window(), bar.mapTo(&Window(), fileTitle.center()));
    ClickOptimize();
    QApplication::processEvents();
    ASSERT_TRUE(input.posted);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the File menu opened after the run";
    EXPECT_TRUE(fs::is_regular_file(Documents() / "opt-second.htm"));
}

}  // namespace
}  // namespace sapwick::testing
