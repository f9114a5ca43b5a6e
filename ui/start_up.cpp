#include "start_up.h"

#include "format_status.h"
#include "main_window.h"
#include "sapwick/workflow/settings.h"
#include "string_tables.h"

namespace sapwick {

void StartUp(MainWindow& window) {
    Application& app = window.application();
    ReadSettings(app);
    WriteSettings(app);  // so that the settings file exists after every start

    window.SetLabel(WindowLabel::Folder, app.state.BatchOutputFolder.string());
    window.SetPreview("", "");
    window.SetVisible(WindowPart::FileList, true);
    window.SetVisible(WindowPart::BatchPanel, true);
    window.SetVisible(WindowPart::Preview, false);
    window.SetButtonEnabled(WindowButton::Optimize, false);
    window.SetButtonEnabled(WindowButton::Browse, false);

    FillRussian(window);
    ShowFormatStatus(window);
    window.SetStatus(StatusPanel::State, app.strings.StatusStatePrefix + app.strings.StateWaiting);
    app.state.OptimizedOnce = false;
}

}  // namespace sapwick
