// The end of a batch: how many documents were stored, whether the batch was stopped, and a list
// of what became of each one (where its result went, or why it has none).
#pragma once

#include <QDialog>

#include "sapwick/workflow/ui_strings.h"
#include "sapwick/workflow/window_port.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace sapwick {

class BatchResultsWindow final : public QDialog {
  public:
    BatchResultsWindow(QWidget& parent, const UiStrings& strings, const BatchResults& results);

    QLabel& Summary() const { return *summary_; }
    QTreeWidget& List() const { return *list_; }
    QPushButton& OkButton() const { return *ok_; }

  private:
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace sapwick
