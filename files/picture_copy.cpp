/*
 * Copies pictures from a document's folder into a target folder, or reads one into memory, and
 * sorts what happens into copied, missing, skipped and failed. Both paths look a picture up below
 * an open folder descriptor through OpenPicture; CopyPicture then streams it into a FileWriter,
 * while ReadPicture fills a string. The outcomes feed two records: PictureProblems gathers what to
 * report, and MadePictures remembers the new files so that they can be taken back.
 */
#include "sapwick/files/picture_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "beneath.h"
#include "sapwick/files/safe_write.h"

namespace sapwick {

namespace {

// Only the path is compared: the first error for a path is kept, and a later one with another
// reason is dropped.
void NoteOnce(std::vector<FileError>& errors, const FileError& error) {
    const bool known = std::any_of(errors.begin(), errors.end(),
                                   [&](const FileError& e) { return e.path == error.path; });
    if (!known) errors.push_back(error);
}

PictureCopyResult Failed(FileError error) {
    return {PictureOutcome::Failed, std::move(error)};
}

PictureCopyResult Skipped(FileError error) {
    return {PictureOutcome::Skipped, std::move(error)};
}

// What a picture that could not be found below its folder comes to.
PictureCopyResult NotFound(const std::filesystem::path& source, int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            // A picture that is not there stays silent, as the document itself would show it.
            return {PictureOutcome::Missing, {}};
        case EXDEV:
            // A link, or a linked folder, that leads out of the document's folder.
            return Skipped(FileError::Of(source, FileError::Kind::OutsideFolder));
        case ELOOP:
            // A loop of links leads nowhere: a picture left out, like one that leads out.
            return Skipped(FileError::System(source, ELOOP));
        default:
            return Failed(FileError::System(source, errorNumber));
    }
}

}  // namespace

// Copies are counted each time, problems once per path, and a missing picture leaves no trace.
void PictureProblems::Note(const PictureCopyResult& copy) {
    if (copy.outcome == PictureOutcome::Copied) ++copied;
    if (copy.outcome == PictureOutcome::Skipped) NoteOnce(skipped, copy.error);
    if (copy.outcome == PictureOutcome::Failed) NoteOnce(notWritten, copy.error);
}

void PictureProblems::NoteNotWritten(const FileError& error) {
    NoteOnce(notWritten, error);
}

// Judges the spelling alone, without touching the disk. Any ".." is refused, even in "a/../b",
// which would end up inside; a link that leads out shows only when the picture is opened.
bool StaysInsideFolder(const PictureReference& reference) {
    const std::filesystem::path& name = reference.imageName;
    if (name.empty() || name.has_parent_path() || name == "." || name == "..") return false;
    if (reference.folderPart.is_absolute() || reference.folderPart.has_root_path()) return false;
    for (const std::filesystem::path& step : reference.folderPart) {
        if (step == "..") return false;
    }
    return true;
}

// A failed open does not throw: the error is kept, and OpenPicture turns it into an outcome for
// each picture asked for. O_PATH gives a handle for lookups only, which needs no read permission
// on the folder itself.
PictureSourceFolder::PictureSourceFolder(std::filesystem::path folder, PictureLookup lookup)
    : path_(std::move(folder)), lookup_(lookup) {
    folder_ = FileDescriptor(
        ::open(path_.empty() ? "." : path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.IsOpen()) error_ = FileError::System(path_, errno);
}

std::optional<FileError> PictureTargetFolder::Open(const std::filesystem::path& folder) {
    path_ = folder;
    made_ = false;
    // Dropped first, so that a failed Open leaves no descriptor of an earlier folder behind.
    folder_.reset();
    if (folder.has_parent_path()) {
        std::error_code code;
        std::filesystem::create_directories(folder.parent_path(), code);
        if (code) return FileError::System(folder, code.value());
    }
    // The result of mkdir itself tells whether the folder is new, with no gap between a check and
    // the making. CopyPicture passes that on, and the writer then skips looking for an old file of
    // the same name. EEXIST may also mean a file or a link, which the open below sorts out.
    if (::mkdir(folder.c_str(), 0777) == 0) {
        made_ = true;
    } else if (errno != EEXIST) {
        return FileError::System(folder, errno);
    }
    // A link in the folder's place would send the pictures wherever it leads.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        folder_ = std::make_shared<const FileDescriptor>(fd);
        return std::nullopt;
    }
    // Saved before lstat can overwrite errno; it is the reason reported when the name is no link.
    const int errorNumber = errno;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        return FileError::OfType(folder, status.st_mode);
    }
    return FileError::System(folder, errorNumber);
}

namespace {

// A picture opened for reading, or why it was not.
struct OpenedPicture {
    PictureCopyResult result;  // Copied: file is open
    OpenedFile file;
};

// The picture relative names below from, opened for reading when it may be read: found below the
// open folder, and a regular file. The reason names source.
OpenedPicture OpenPicture(const PictureSourceFolder& from, const std::filesystem::path& relative,
                          const std::filesystem::path& source) {
    // A document folder that does not exist makes its pictures missing, not failed; any other
    // reason is reported with the folder's own error.
    if (from.Get() < 0) {
        const FileError& error = *from.Error();
        return {error.errorNumber == ENOENT || error.errorNumber == ENOTDIR
                    ? NotFound(source, ENOENT)
                    : Failed(error),
                {}};
    }
    int errorNumber = 0;
    const FileDescriptor found = OpenBeneath(from.Get(), relative, from.Lookup(), errorNumber);
    if (!found.IsOpen()) return {NotFound(source, errorNumber), {}};
    OpenedFile opened = OpenHeldFile(found, source, 0);
    if (opened.error) {
        // No regular file, or one swapped for another as it was opened, is left out on purpose.
        const bool skipped = opened.error->kind != FileError::Kind::System;
        return {
            {skipped ? PictureOutcome::Skipped : PictureOutcome::Failed, std::move(*opened.error)},
            {}};
    }
    return {{PictureOutcome::Copied, {}}, std::move(opened)};
}

}  // namespace

PictureCopyResult CopyPicture(const PictureSourceFolder& from,
                              const std::filesystem::path& relative, const PictureTargetFolder& to,
                              const std::filesystem::path& name) {
    const std::filesystem::path source = from.Path() / relative;
    OpenedPicture opened = OpenPicture(from, relative, source);
    if (opened.result.outcome != PictureOutcome::Copied) return opened.result;
    const std::filesystem::path target = to.Path() / name;
    FileWriter writer;
    if (std::optional<FileError> error =
            writer.OpenIn(to.Descriptor(), name.native(), target, to.Group(), to.Made())) {
        return Failed(std::move(*error));
    }
    // Returns nothing: a read or write error stays in the writer, and Commit reports it. When a
    // group has taken the file, Commit only hands it over, so Copied can come before the picture
    // has its name.
    writer.CopyFrom(opened.file.file.Get(), source);
    if (std::optional<FileError> error = writer.Commit()) return Failed(std::move(*error));
    return {PictureOutcome::Copied, {}, writer.MadeNewName()};
}

std::optional<std::string> ReadPicture(const std::filesystem::path& documentFolder,
                                       const std::filesystem::path& source,
                                       std::uint64_t maxBytes) {
    // Worked out from the spelling: "docs/img/a.png" against "docs" gives "img/a.png". It is empty
    // when no relative path can be formed, as between an absolute and a relative one.
    const std::filesystem::path relative = source.lexically_relative(documentFolder);
    if (relative.empty()) return std::nullopt;
    // The folder object lives only for this statement; the opened picture has a descriptor of its
    // own.
    OpenedPicture opened = OpenPicture(PictureSourceFolder(documentFolder), relative, source);
    if (opened.result.outcome != PictureOutcome::Copied) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(opened.file.status.st_size);
    // Checked before the buffer is allocated, so an oversized picture costs no memory; exactly
    // maxBytes still passes.
    if (size > maxBytes) return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(opened.file.file.Get(), bytes.data() + done,
                                    bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        // Zero here means the file has become shorter since its size was taken: nothing is
        // returned, rather than a picture padded with zero bytes. An empty file never enters the
        // loop and gives an empty string.
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// A picture that replaced an older file is not listed, since TakeBack would otherwise delete a
// name that was there before.
void MadePictures::Note(const PictureCopyResult& copy, const std::filesystem::path& target) {
    if (copy.outcome == PictureOutcome::Copied && copy.madeNew) files_.push_back(target);
}

// Files go before the folder, because rmdir removes only an empty one: a folder that holds
// anything else stays. Failures are ignored, and clearing both records makes a second call do
// nothing.
void MadePictures::TakeBack() {
    for (const std::filesystem::path& file : files_)
        ::unlink(file.c_str());
    files_.clear();
    if (!folder_.empty()) ::rmdir(folder_.c_str());
    folder_.clear();
}

}  // namespace sapwick
