/*
 * Changes only the WindowText role in a copy of the widget's palette, keeping its other colours.
 */
#include "text_colour.h"

#include <QWidget>

namespace sapwick {

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace sapwick
