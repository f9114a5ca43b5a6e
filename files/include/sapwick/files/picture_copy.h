// Copying one picture of a document into the picture folder of its result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sapwick/files/file_error.h"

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

enum class PictureOutcome {
    Copied,
    Missing,  // the document refers to a picture it does not have: nothing to say
    Skipped,  // not copied on purpose: outside the document's folder, or no regular file
    Failed,   // the picture could not be read, or its copy not written
};

struct PictureCopyResult {
    PictureOutcome outcome = PictureOutcome::Copied;
    FileError error;       // Skipped: the picture and why; Failed: the file that failed and why
    bool madeNew = false;  // Copied: no file had the target's name before
};

// What the copies of one document's pictures did and left undone.
struct PictureProblems {
    std::vector<FileError> notWritten;  // picture folders and pictures that failed
    std::vector<FileError> skipped;     // pictures left out on purpose: a warning, no failure
    std::size_t copied = 0;             // pictures copied

    // Counts a picture copied; notes the error of one that was skipped or failed, once for each
    // file it names.
    void Note(const PictureCopyResult& copy);
    void NoteNotWritten(const FileError& error);
};

// Copies the picture source (a path below documentFolder, or relative to the working folder like
// it) to target, replacing a picture already there by a complete copy. Only a regular file whose
// real path (every link followed) lies inside the real path of documentFolder is copied, read in
// chunks and never opened when it is anything else; the reason of a skipped one names the path
// as given.
PictureCopyResult CopyPicture(const std::filesystem::path& documentFolder,
                              const std::filesystem::path& source,
                              const std::filesystem::path& target);

// The bytes of the picture source, by the rules CopyPicture copies it by (inside documentFolder
// by its real path, a regular file), for a view of the page: nullopt when it may not be read, is
// not there, cannot be read or has more than maxBytes.
std::optional<std::string> ReadPicture(const std::filesystem::path& documentFolder,
                                       const std::filesystem::path& source, std::uint64_t maxBytes);

// The files that the pictures of one result made, so that a result that is not stored after all
// takes them back: the pictures that were new and the folder made for them, never a file that
// was there before.
class MadePictures {
  public:
    void NoteFolder(const std::filesystem::path& folder) { folder_ = folder; }
    void Note(const PictureCopyResult& copy, const std::filesystem::path& target);
    // Removes what was noted; a folder that holds anything else stays.
    void TakeBack();

  private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
};

// Creates folder with its missing parents, noting in made a folder that was not there; the error
// when that fails.
std::optional<FileError> CreatePictureFolder(const std::filesystem::path& folder,
                                             MadePictures& made);

}  // namespace sapwick
