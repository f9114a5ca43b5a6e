// The other files of a site mirrored with --copy-other: style sheets, PDFs, scripts... copied
// beside the results as they are, keeping their modification times, so that a later run can tell
// a copy that is up to date from one that is not.
#pragma once

#include <filesystem>
#include <optional>

#include "sapwick/files/file_error.h"

namespace sapwick::cli {

enum class CopyState {
    Copy,       // the target is not there, or may be written over
    UpToDate,   // the target holds the same bytes already
    Different,  // the target is there with other bytes, and is not to be written over
};

// What a copy of source to target would do. A target with other bytes is written over with
// force, or with update when it is older than the source.
CopyState OtherFileCopyState(const std::filesystem::path& source,
                             const std::filesystem::path& target, bool force, bool update);

// Copies source to target as a complete file (written aside, then renamed), making the folders
// it needs, and gives it the source's modification time.
std::optional<FileError> CopyOtherFile(const std::filesystem::path& source,
                                       const std::filesystem::path& target);

}  // namespace sapwick::cli
