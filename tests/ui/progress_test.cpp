// The progress bar, and the rule that the window handles no input while a document is
// optimized: the bar is painted at once, everything else waits for the command to end.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>

#include "text_file.h"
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

TEST_F(ProgressTest, NoInputIsHandledWhileADocumentIsOptimized) {
    OpenFiles({Sample()});
    EventRecorder recorder(*Controls().progress, *Controls().fileList);
    // A key press and a click on another level, both waiting when Optimize starts.
    QCoreApplication::postEvent(Controls().fileList,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    QMetaObject::invokeMethod(&Window().menu().Item(menu_item::kClean), "trigger",
                              Qt::QueuedConnection);

    recorder.recording = true;
    ClickOptimize();
    recorder.recording = false;

    EXPECT_GE(recorder.progressPaints, 1) << "the progress bar did not move on screen";
    EXPECT_EQ(recorder.keyPressesRecorded, 0) << "a key press was handled during the optimization";
    EXPECT_EQ(App().state.DocumentText,
              OptimizedAt(menu_item::kApproximate, LoadTextFile(Sample())).text);

    // The input was kept, and is handled once the command has ended.
    QApplication::processEvents();
    EXPECT_EQ(recorder.keyPresses, 1);
    EXPECT_TRUE(Window().menu().IsChecked(menu_item::kClean));
}

}  // namespace
}  // namespace sapwick::testing
