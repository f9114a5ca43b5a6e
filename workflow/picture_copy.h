// Copying one picture of a document into the picture folder of its result.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "file_problem.h"

namespace sapwick {

// A picture reference split at its first "/", both pieces native. An empty folder part stands
// for a picture beside the document.
struct PictureReference {
    std::filesystem::path folderPart;
    std::filesystem::path imageName;
};

// True when the reference names a file inside the document's folder: a relative folder part
// without ".." steps, and an image name that is one plain file name.
bool StaysInsideFolder(const PictureReference& reference);

// Copies source to target, replacing a picture already there by a complete copy. A missing
// source is no problem of the copy (the document referred to a picture it does not have);
// anything else that fails is returned.
std::optional<FileProblem> CopyPicture(const std::filesystem::path& source,
                                       const std::filesystem::path& target);

// Creates folder with its missing parents; the problem when that fails.
std::optional<FileProblem> CreatePictureFolder(const std::filesystem::path& folder);

}  // namespace sapwick
