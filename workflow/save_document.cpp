/*
 * Records the target as the last saved path before the save runs, so the path and the folder label
 * change even when writing then fails.
 */
#include "save_document.h"

#include "statistics_labels.h"

namespace sapwick {

void NoteSavedPath(Application& app, const std::filesystem::path& path) {
    app.state.LastSavedPath = path;
    ShowFolderLabel(app, path.parent_path() / "");
}

SaveResult SaveWithImages(Application& app, std::string_view text,
                          const std::filesystem::path& path) {
    NoteSavedPath(app, path);
    return SaveDocumentWithPictures(text, path, app.state.SourceFolder);
}

}  // namespace sapwick
