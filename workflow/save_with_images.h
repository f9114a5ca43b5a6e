// Saving a document together with its pictures: the pictures are copied from the document's
// folder into a folder named after the saved file, and the references point there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "file_problem.h"

namespace sapwick {

// The picture folder's name for a saved file: its name up to the first ".", so that a "." in a
// folder of the path changes nothing; a name without "." gets NAME_files, as Word names its own.
std::string PictureFolderName(const std::filesystem::path& savedPath);

struct SaveResult {
    bool documentWritten = false;
    std::vector<FileProblem> problems;  // the document, folder or pictures that were not written
};

// A document is about to be saved to path: it becomes LastSavedPath and the folder label shows
// its folder.
void NoteSavedPath(Application& app, const std::filesystem::path& path);

// Writes text to path, reading its pictures relative to SourceFolder. text itself is left as it
// is, so that saving again reads the same pictures. Sets LastSavedPath and the folder label.
SaveResult SaveWithImages(Application& app, std::string_view text,
                          const std::filesystem::path& path);

// The same without a window: the pictures are read relative to sourceFolder.
SaveResult SaveDocumentWithPictures(std::string_view text, const std::filesystem::path& path,
                                    const std::filesystem::path& sourceFolder);

}  // namespace sapwick
