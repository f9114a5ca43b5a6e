// The engine's view of the main window: menu checks and the progress bar go to the window; the
// no-body notice is shown at once for a single document and only noted during a batch, which
// reports all such documents together at its end.
#pragma once

#include "optimizer.h"
#include "ui_strings.h"
#include "window_port.h"

namespace sapwick {

class PortEngineWindow final : public EngineWindow {
  public:
    enum class Notices { Show, Note };

    PortEngineWindow(WindowPort& window, const UiStrings& strings, Notices notices)
        : window_(window), strings_(strings), notices_(notices) {}

    bool IsChecked(int menuItem) const override { return window_.IsChecked(menuItem); }
    void SetProgress(int position) override { window_.SetProgress(position); }
    void ShowNotice(EngineNotice notice) override;

    // Whether the last document optimized had no body; cleared by TakeNoBody.
    bool TakeNoBody();

  private:
    WindowPort& window_;
    const UiStrings& strings_;
    Notices notices_;
    bool noBody_ = false;
};

}  // namespace sapwick
