// Browse before a save: the original and the optimized document side by side, each drawn as a
// page with its pictures, so that a person judges the level before saving. Qt's own HTML view
// draws them: no copy is written anywhere, and nothing but the pictures of the document's folder
// is read.
#pragma once

#include <QDialog>
#include <QTextBrowser>
#include <filesystem>

#include "sapwick/workflow/window_port.h"

class QLabel;

namespace sapwick {

// A page drawn from text; its pictures come from folder by the rules a save copies them by.
// Links lead nowhere: the view is of this page alone.
class PageBrowser final : public QTextBrowser {
  public:
    PageBrowser(std::filesystem::path folder, QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;

  private:
    std::filesystem::path folder_;
};

class PageViewWindow final : public QDialog {
  public:
    PageViewWindow(QWidget& parent, const PageView& view);

    PageBrowser& Before() const { return *before_; }
    PageBrowser& After() const { return *after_; }
    QLabel& BeforeHeading() const { return *beforeHeading_; }
    QLabel& AfterHeading() const { return *afterHeading_; }

  private:
    PageBrowser* before_ = nullptr;
    PageBrowser* after_ = nullptr;
    QLabel* beforeHeading_ = nullptr;
    QLabel* afterHeading_ = nullptr;
};

}  // namespace sapwick
