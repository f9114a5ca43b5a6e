// The colour a label or button draws its text in.
#pragma once

#include <QColor>

class QWidget;

namespace sapwick {

void SetTextColour(QWidget& widget, const QColor& colour);

}  // namespace sapwick
