// Help > About: a small modal window with the program's name, its links and a credit line.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "sapwick/workflow/interface_language.h"

class QPushButton;

namespace sapwick {

class Desktop;
class LinkLabel;

// Opens a page of the user manual (manual_page::).
using ManualPageOpener = std::function<void(const char* page)>;

class AboutWindow final : public QDialog {
  public:
    // The modal result of the OK button.
    static constexpr int kOkResult = 10;

    AboutWindow(QWidget& parent, InterfaceLanguage language, const ManualPageOpener& openPage);

    const std::vector<LinkLabel*>& Links() const { return links_; }
    QPushButton& OkButton() const { return *ok_; }

  protected:
    // Window managers that ignore the missing minimize box (openbox) can still minimize it, and
    // the main window with it; it comes back at once.
    void changeEvent(QEvent* event) override;

  private:
    std::vector<LinkLabel*> links_;
    QPushButton* ok_ = nullptr;
};

// Shows a new AboutWindow in language modally over parent, centred on the screen, and frees it
// when it is closed (by OK or by its close box). Returns its modal result.
int ShowAbout(QWidget& parent, Desktop& desktop, InterfaceLanguage language,
              const ManualPageOpener& openPage);

}  // namespace sapwick
