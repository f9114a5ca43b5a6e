#include "start_up.h"

#include <QFile>

#include "main_window.h"
#include "sapwick/workflow/recent_files.h"
#include "sapwick/workflow/settings.h"
#include "string_tables.h"

namespace sapwick {

void StartUp(MainWindow& window) {
    Application& app = window.application();
    ReadSettings(app);
    // The texts come first, so that a notice about the settings file has its heading.
    FillLanguage(window, CheckedLanguage(window));
    WriteSettings(app);  // so that the settings file exists after every start
    ReadRecentFiles(app);
    window.desktop().SetLastFolder(
        QFile::decodeName(QByteArray::fromStdString(app.state.Recent.lastFolder.string())));

    window.SetLabel(WindowLabel::Folder, app.state.BatchOutputFolder.string());
    window.SetPreview("", "");
    window.SetVisible(WindowPart::FileList, true);
    window.SetVisible(WindowPart::BatchPanel, true);
    window.SetVisible(WindowPart::Preview, false);
    window.SetButtonEnabled(WindowButton::Optimize, false);
    window.SetButtonEnabled(WindowButton::Browse, false);
    app.state.OptimizedOnce = false;
}

}  // namespace sapwick
