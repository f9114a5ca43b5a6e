#include "link_label.h"

#include <QMouseEvent>

#include "about_contents.h"
#include "desktop.h"
#include "text_colour.h"

namespace sapwick {

LinkLabel::LinkLabel(const QString& address, Desktop& desktop, QWidget* parent)
    : QLabel(address, parent), address_(address), desktop_(desktop) {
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

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click: pressed and released on the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        desktop_.OpenAddress(about::LinkTarget(address_));
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace sapwick
