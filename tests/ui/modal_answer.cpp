/*
 * Lets a test act inside a modal dialog while the call that shows it has not returned. A timer
 * polls from the event loop, hands the active modal window that is wanted to a script, and records
 * a test failure if none turns up in time. The set of answered windows is shared, so two pending
 * waits do not take the same window.
 */
#include "modal_answer.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <set>

namespace sapwick::testing {

namespace {

constexpr int kPollMilliseconds = 5;
constexpr int kPatienceMilliseconds = 5000;

// Windows already answered; a script runs once per window.
std::set<const QWidget*>& Answered() {
    static std::set<const QWidget*> answered;
    return answered;
}

}  // namespace

void WhenModalShown(const char* what, std::function<bool(QWidget&)> isWanted,
                    std::function<void(QWidget&)> script) {
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [=, isWanted = std::move(isWanted), script = std::move(script)] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal && modal->isActiveWindow() && isWanted(*modal) &&
                             !Answered().contains(modal)) {
                             // Stopped before the script, which may run the event loop itself and
                             // let another tick in.
                             timer->stop();
                             timer->deleteLater();
                             // The address may be taken by another window once this one is gone.
                             Answered().insert(modal);
                             QObject::connect(modal, &QObject::destroyed,
                                              [modal] { Answered().erase(modal); });
                             script(*modal);
                             return;
                         }
                         *waited += kPollMilliseconds;
                         // Counts ticks, not clock time: 1000 polls of 5 ms.
                         if (*waited >= kPatienceMilliseconds) {
                             ADD_FAILURE() << "no " << what << " was shown";
                             timer->stop();
                             timer->deleteLater();
                         }
                     });
    timer->start(kPollMilliseconds);
}

// The name is that of Qt's own dialog widget; a native dialog has no such child, and the result is
// null.
QLineEdit* FileNameField(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

}  // namespace sapwick::testing
