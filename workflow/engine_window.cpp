/*
 * Sets a flag on a no-body notice, with an optional message; asking for the flag clears it for the
 * next document.
 */
#include "engine_window.h"

namespace sapwick {

void PortEngineWindow::ShowNotice(EngineNotice notice) {
    if (notice != EngineNotice::NoBody) return;
    noBody_ = true;
    if (notices_ == Notices::Show) window_.ShowMessage(strings_.MsgNoBody);
}

bool PortEngineWindow::TakeNoBody() {
    const bool noBody = noBody_;
    noBody_ = false;
    return noBody;
}

}  // namespace sapwick
