// Answers the real modal windows of Qt (file dialogs, message boxes) the way a person at the
// screen would: a script runs once the window is shown and waits for input.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

class QLineEdit;
class QFileDialog;
class QWidget;

namespace sapwick::testing {

// Polls for the active modal window until it is a T, shown and active (so that it takes the
// keyboard), that has not been answered yet, then runs script on it (once). A test fails when none
// is shown within a few seconds.
void WhenModalShown(const char* what, std::function<bool(QWidget&)> isWanted,
                    std::function<void(QWidget&)> script);

template <typename T>
void WhenShown(std::function<void(T&)> script) {
    WhenModalShown(
        T::staticMetaObject.className(),
        [](QWidget& modal) { return qobject_cast<T*>(&modal) != nullptr; },
        [script = std::move(script)](QWidget& modal) { script(*qobject_cast<T*>(&modal)); });
}

// The file-name field of a file dialog (Qt's own dialog), or nullptr.
QLineEdit* FileNameField(QFileDialog& dialog);

}  // namespace sapwick::testing
