// Copying one picture of a document into the picture folder of its result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/file_error.h"
#include "sapwick/files/write_batch.h"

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

// How a picture is found below its document's folder: by the kernel (openat2 with
// RESOLVE_BENEATH) where it can, else, or when asked (to try it), by a walk of our own that keeps
// the same rules.
enum class PictureLookup { Kernel, Walk };

// The folder a document's pictures are read from, opened once (a link to it is followed: it is
// the folder as the user named it). Every picture is then found below that open folder, so that
// no link swapped in while the pictures are copied leads out of it.
class PictureSourceFolder {
  public:
    explicit PictureSourceFolder(std::filesystem::path folder,
                                 PictureLookup lookup = PictureLookup::Kernel);

    // The folder as given ("" for the working folder).
    const std::filesystem::path& Path() const { return path_; }
    // The folder's descriptor, or -1 when it could not be opened (error says why).
    int Get() const { return folder_.Get(); }
    PictureLookup Lookup() const { return lookup_; }
    const std::optional<FileError>& Error() const { return error_; }

  private:
    std::filesystem::path path_;
    FileDescriptor folder_;
    PictureLookup lookup_;
    std::optional<FileError> error_;
};

// The folder a result's pictures are written into: made when missing (its parents too), then
// opened once; the pictures are written into the open folder as new names, so that a link
// swapped in for it redirects nothing. A folder of that name that is a symbolic link is refused.
class PictureTargetFolder {
  public:
    // The error when the folder cannot be made or opened, or is a link.
    std::optional<FileError> Open(const std::filesystem::path& folder);

    const std::filesystem::path& Path() const { return path_; }
    int Get() const { return folder_ ? folder_->Get() : -1; }
    // The open folder, shared with the writers of its pictures.
    const std::shared_ptr<const FileDescriptor>& Descriptor() const { return folder_; }
    // True when Open made the folder: it was not there before.
    bool Made() const { return made_; }
    // The pictures copied into the folder are handed to group, to take their names before their
    // page does, instead of taking them at once.
    void DeferTo(WriteGroup* group) { group_ = group; }
    WriteGroup* Group() const { return group_; }

  private:
    std::filesystem::path path_;
    std::shared_ptr<const FileDescriptor> folder_;
    bool made_ = false;
    WriteGroup* group_ = nullptr;
};

// Copies the picture that relative names below from into the folder to as name, replacing a
// picture (or a link) already there by a complete copy. Only a regular file is copied, read in
// chunks and never opened when it is anything else; a picture that leads out of from (a link
// out of it, or to an absolute path), that is no regular file or that is a loop of links is
// skipped, its reason naming from's path joined with relative.
PictureCopyResult CopyPicture(const PictureSourceFolder& from,
                              const std::filesystem::path& relative, const PictureTargetFolder& to,
                              const std::filesystem::path& name);

// The bytes of the picture source (a path below documentFolder), by the rules CopyPicture copies
// it by (found below the folder opened, a regular file), for a view of the page: nullopt when it
// may not be read, is not there, cannot be read or has more than maxBytes.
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

}  // namespace sapwick
