// The batch mode items: the mode is stored, and item 10 asks for the folder OtherFolder batches go
// to.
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

void ChooseBatchMode(Application& app) {
    ShowBatchDestination(app);
    WriteSettings(app);
}

}  // namespace sapwick
