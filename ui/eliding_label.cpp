#include "eliding_label.h"

#include <QEvent>

namespace sapwick {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // file names are shown as they are, never as markup
}

void ElidingLabel::SetFullText(const QString& text) {
    fullText_ = text;
    ShowElided();
}

QSize ElidingLabel::minimumSizeHint() const {
    return sizeHint();
}

// One line of text, whatever the text, so that an empty label is as tall as a filled one and a
// status bar keeps its height when its panels are filled.
QSize ElidingLabel::sizeHint() const {
    const QRect line = fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::TextSingleLine,
                                                  QStringLiteral("Ёy"));
    const QMargins margins = contentsMargins();
    return {0, line.height() + margins.top() + margins.bottom() + 2 * margin()};
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowElided();
}

void ElidingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) ShowElided();
}

void ElidingLabel::ShowElided() {
    const QString shown =
        fontMetrics().elidedText(fullText_, Qt::ElideMiddle, contentsRect().width());
    setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}

}  // namespace sapwick
