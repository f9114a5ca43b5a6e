// A label that behaves like a hyperlink: it shows its title, blue and underlined, turns red
// with the hand cursor under the mouse, and opens its target when clicked.
#pragma once

#include <QColor>
#include <QLabel>
#include <functional>

namespace sapwick {

inline constexpr QColor kLinkColour(0, 0, 255);
inline constexpr QColor kLinkHoverColour(255, 0, 0);

class LinkLabel final : public QLabel {
  public:
    LinkLabel(const QString& caption, std::function<void()> open, QWidget* parent);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<void()> open_;
};

}  // namespace sapwick
