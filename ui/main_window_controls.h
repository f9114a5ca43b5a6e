// The controls of the main window, placed at fixed positions in its client area.
#pragma once

#include "eliding_label.h"

class QFrame;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;

namespace sapwick {

// The client area below the menu bar; the status bar takes the bottom of it.
inline constexpr int kClientWidth = 537;
inline constexpr int kClientHeight = 387;
inline constexpr int kProgressMaximum = 25;
// The progress bar of a whole batch, finer than that of one document.
inline constexpr int kBatchProgressMaximum = 1000;

struct MainWindowControls {
    QProgressBar* progress = nullptr;
    QPushButton* optimize = nullptr;
    QFrame* statistics = nullptr;
    QLabel* beforeHeading = nullptr;  // left half of the statistics panel
    QLabel* afterHeading = nullptr;   // right half
    ElidingLabel* fileName = nullptr;
    QLabel* sizeBefore = nullptr;
    QLabel* tagCount = nullptr;
    QLabel* sizeAfter = nullptr;
    QLabel* removedBytes = nullptr;
    QLabel* removedTags = nullptr;
    QPlainTextEdit* preview = nullptr;
    QPushButton* browse = nullptr;
    QPushButton* stop = nullptr;  // in Browse's place while a batch runs
    QListWidget* fileList = nullptr;
    QFrame* batchPanel = nullptr;
    QLabel* batchTitle = nullptr;
    QLabel* filesChosen = nullptr;
    QLabel* filesOptimized = nullptr;
    QFrame* separator = nullptr;
    QLabel* saveFolderHeading = nullptr;
    ElidingLabel* folder = nullptr;
    ElidingLabel* formatPanel = nullptr;  // status panel 0
    ElidingLabel* statePanel = nullptr;   // status panel 1
};

// Creates the controls in client (sized kClientWidth by the height above the status bar) and
// the two panels of statusBar, in the order the window has always created them, so that
// overlapping controls stack the same way.
MainWindowControls BuildControls(QWidget& client, QStatusBar& statusBar);

}  // namespace sapwick
