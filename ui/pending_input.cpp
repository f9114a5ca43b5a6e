/*
 * Handles the events waiting in the queue once, with a filter on the whole application that
 * swallows user input. Both public functions go through HandleEventsDropping and differ only in
 * the widget they exempt: none, or the stop button, which brings Escape with it. The filter is
 * installed for that one pass, so input handled after the call takes its normal way.
 */
#include "pending_input.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace sapwick {

namespace {

// A key press reaches a widget as ShortcutOverride before KeyPress, so both are listed, as is
// Shortcut. Types not listed, mouse moves among them, are delivered as usual.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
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

bool IsMouseButton(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

bool IsEscapeKey(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
        default:
            return false;
    }
}

// Drops user input, but for what goes to allowed (and inside it) and, with allowed, Escape.
class InputSwallower final : public QObject {
  public:
    explicit InputSwallower(QWidget* allowed) : allowed_(allowed) {}

  protected:
    // Returning true ends the event here, false sends it on to its receiver. Without an allowed
    // widget all listed input stops at the second check, Escape included, and allowed_ is not
    // dereferenced.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsUserInput(event->type())) return false;
        if (!allowed_) return true;
        if (IsEscapeKey(*event)) return false;
        if (const auto* widget = qobject_cast<const QWidget*>(watched)) {
            return !(widget == allowed_ || allowed_->isAncestorOf(widget));
        }
        // The window system hands a click to the window first, which passes it on to the
        // widget under it: one over allowed goes on.
        if (qobject_cast<const QWindow*>(watched) && IsMouseButton(event->type())) {
            // The click is in screen coordinates while rect() starts at 0,0, so it is mapped
            // first: with allowed at 200,100 on the screen, a click at 210,105 becomes 10,5.
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            return !allowed_->rect().contains(
                allowed_->mapFromGlobal(mouse.globalPosition().toPoint()));
        }
        // Input still at window level that is no mouse button ends here, such as a wheel turn or a
        // key other than Escape.
        return true;
    }

  private:
    QWidget* allowed_;
};

void HandleEventsDropping(QWidget* allowed) {
    // The swallower lives on the stack and so has to stay in scope until processEvents has
    // returned and the filter is removed.
    InputSwallower swallower(allowed);
    QCoreApplication::instance()->installEventFilter(&swallower);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

}  // namespace

void DiscardPendingInput() {
    HandleEventsDropping(nullptr);
}

void HandlePendingInputFor(QWidget& stop) {
    HandleEventsDropping(&stop);
}

}  // namespace sapwick
