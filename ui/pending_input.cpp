/*
 * Runs the event loop once with a filter on the application object, which sees events before their
 * receivers do.
 */
#include "pending_input.h"

#include <QApplication>
#include <QEvent>

namespace sapwick {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        // A key press can arrive as a shortcut instead of a plain key, so both shortcut events
        // count as input.
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

class InputSwallower final : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override { return IsUserInput(event->type()); }
};

}  // namespace

void DiscardPendingInput() {
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    // Timers and queued calls run inside this call, so the caller's state must be consistent
    // before it.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

}  // namespace sapwick
