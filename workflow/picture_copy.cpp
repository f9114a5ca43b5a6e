/*
 * Judges a picture reference by its path text alone, creates the picture folder and copies
 * pictures, each read whole into memory before its target is written. A failure comes back as a
 * path with its reason; nullopt means there is nothing to report.
 */
#include "picture_copy.h"

#include <cerrno>

#include "text_file.h"

namespace sapwick {

bool StaysInsideFolder(const PictureReference& reference) {
    const std::filesystem::path& name = reference.imageName;
    if (name.empty() || name.has_parent_path() || name == "." || name == "..") return false;
    if (reference.folderPart.is_absolute() || reference.folderPart.has_root_path()) return false;
    // One ".." step is enough to refuse, even in "a/../b", which would end up inside again.
    for (const std::filesystem::path& step : reference.folderPart) {
        if (step == "..") return false;
    }
    return true;
}

std::optional<FileProblem> CopyPicture(const std::filesystem::path& source,
                                       const std::filesystem::path& target) {
    std::string reason;
    int errorNumber = 0;
    const std::optional<std::string> bytes = ReadFileBytes(source, &reason, &errorNumber);
    // A picture that is not there stays silent, as the document itself would show it.
    if (!bytes && (errorNumber == ENOENT || errorNumber == ENOTDIR)) return std::nullopt;
    if (!bytes) return FileProblem{source.string(), reason};
    if (!WriteFileAtomically(target, *bytes, &reason)) return FileProblem{target.string(), reason};
    return std::nullopt;
}

std::optional<FileProblem> CreatePictureFolder(const std::filesystem::path& folder) {
    std::error_code code;
    // An existing folder also makes this return false, so only the error code tells a failure.
    std::filesystem::create_directories(folder, code);
    if (code) return FileProblem{folder.string(), code.message()};
    return std::nullopt;
}

}  // namespace sapwick
