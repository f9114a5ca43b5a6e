// Saving a document together with its pictures: the pictures are copied from the document's
// folder into a folder named after the saved file, and the references point there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sapwick/files/file_error.h"

namespace sapwick {

// The picture folder's name for a saved file: its name without its last extension, so that
// penza.v1.htm and penza.v2.htm keep their pictures apart and a "." in a folder of the path
// changes nothing (.hidden.htm keeps them in .hidden); a name without an extension (noext,
// .profile) gets NAME_files, as Word names its own, and so does one whose stem is only dots
// (..htm). "" only for a path without a file name.
std::string PictureFolderName(const std::filesystem::path& savedPath);

struct SaveResult {
    bool documentWritten = false;
    std::uint64_t bytesWritten = 0;   // the size of the file written
    std::vector<FileError> problems;  // the document, folder or pictures that were not written
    // Pictures left out on purpose (outside the document's folder, no regular file), each with
    // why: the document is saved without them.
    std::vector<FileError> skippedPictures;
    std::size_t picturesCopied = 0;
};

// The last step before the text is written, its picture references pointed at the picture
// folder: it may rewrite the text (into another charset), or refuse it (false), knowing why.
using BeforeWrite = std::function<bool(std::string& text)>;

// Writes text to path, reading its pictures relative to sourceFolder; text itself is left as it
// is, so that saving again reads the same pictures. When beforeWrite refuses the text, nothing is
// written and no problem is listed: the refusal is the caller's own.
SaveResult SaveDocumentWithPictures(std::string_view text, const std::filesystem::path& path,
                                    const std::filesystem::path& sourceFolder,
                                    const BeforeWrite& beforeWrite = {});

}  // namespace sapwick
