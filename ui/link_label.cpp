/*
 * Styles a label as a link, swaps its colour and cursor as the mouse enters and leaves, and runs
 * the stored callback on a click.
 */
#include "link_label.h"

#include <QMouseEvent>

#include "text_colour.h"

namespace sapwick {

LinkLabel::LinkLabel(const QString& caption, std::function<void()> open, QWidget* parent)
    : QLabel(caption, parent), open_(std::move(open)) {
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    SetTextColour(*this, kLinkColour);
    setCursor(Qt::ArrowCursor);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    SetTextColour(*this, kLinkHoverColour);
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    SetTextColour(*this, kLinkColour);
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

// Qt sends the release to the label that took the press, even when the mouse has moved off it, so
// the position is checked too.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click: pressed and released on the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        open_();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace sapwick
