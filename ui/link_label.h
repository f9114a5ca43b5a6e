// A label that behaves like a hyperlink: it shows its address, blue and underlined, turns red
// with the hand cursor under the mouse, and opens the address when clicked.
#pragma once

#include <QColor>
#include <QLabel>

namespace sapwick {

class Desktop;

inline constexpr QColor kLinkColour(0, 0, 255);
inline constexpr QColor kLinkHoverColour(255, 0, 0);

class LinkLabel final : public QLabel {
  public:
    LinkLabel(const QString& address, Desktop& desktop, QWidget* parent);

    const QString& Address() const { return address_; }

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString address_;
    Desktop& desktop_;
};

}  // namespace sapwick
