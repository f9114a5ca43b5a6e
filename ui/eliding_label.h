// A label for texts of any length, such as file names and folders: a text wider than the label
// is shown with its middle left out ("/home/…/report.htm"), and the whole text is its tooltip.
#pragma once

#include <QLabel>

namespace sapwick {

class ElidingLabel final : public QLabel {
  public:
    explicit ElidingLabel(QWidget* parent);

    void SetFullText(const QString& text);
    const QString& FullText() const { return fullText_; }

    // Any width will do: the text is elided to the width the label gets.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowElided();

    QString fullText_;
};

}  // namespace sapwick
