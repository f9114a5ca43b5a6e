// Menu item 10: the folder where OtherFolder batches go.
#include "sapwick/workflow/commands.h"
#include "sapwick/workflow/settings.h"
#include "statistics_labels.h"

namespace sapwick {

void ChooseBatchFolder(Application& app) {
    if (std::optional<std::string> folder = app.window.RunFolderDialog()) {
        app.state.BatchOutputFolder = *folder;
    }
    ShowFolderLabel(app, app.state.BatchOutputFolder);
    WriteSettings(app);
}

}  // namespace sapwick
