#include "sapwick/files/picture_copy.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/safe_write.h"

namespace sapwick {

namespace {

// The path with every link and "." or ".." step resolved, as the system finds the file.
std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path, int& error) {
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(path.empty() ? "." : path.c_str(), nullptr), &std::free);
    if (!real) {
        error = errno;
        return std::nullopt;
    }
    return std::filesystem::path(real.get());
}

// True when path lies below folder; both are real paths.
bool LiesBelow(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [folderStep, pathStep] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderStep == folder.end() && pathStep != path.end();
}

}  // namespace

namespace {

void NoteOnce(std::vector<FileError>& errors, const FileError& error) {
    const bool known = std::any_of(errors.begin(), errors.end(),
                                   [&](const FileError& e) { return e.path == error.path; });
    if (!known) errors.push_back(error);
}

}  // namespace

void PictureProblems::Note(const PictureCopyResult& copy) {
    if (copy.outcome == PictureOutcome::Copied) ++copied;
    if (copy.outcome == PictureOutcome::Skipped) NoteOnce(skipped, copy.error);
    if (copy.outcome == PictureOutcome::Failed) NoteOnce(notWritten, copy.error);
}

void PictureProblems::NoteNotWritten(const FileError& error) {
    NoteOnce(notWritten, error);
}

bool StaysInsideFolder(const PictureReference& reference) {
    const std::filesystem::path& name = reference.imageName;
    if (name.empty() || name.has_parent_path() || name == "." || name == "..") return false;
    if (reference.folderPart.is_absolute() || reference.folderPart.has_root_path()) return false;
    for (const std::filesystem::path& step : reference.folderPart) {
        if (step == "..") return false;
    }
    return true;
}

namespace {

// A picture opened for reading, or why it was not.
struct OpenedPicture {
    PictureCopyResult result;  // Copied: file is open
    OpenedFile file;
};

OpenedPicture OpenPicture(const std::filesystem::path& documentFolder,
                          const std::filesystem::path& source) {
    const auto failed = [](FileError error) {
        return OpenedPicture{{PictureOutcome::Failed, std::move(error)}, {}};
    };
    int errorNumber = 0;
    // A picture that is not there stays silent, as the document itself would show it.
    const std::optional<std::filesystem::path> real = RealPath(source, errorNumber);
    if (!real && (errorNumber == ENOENT || errorNumber == ENOTDIR)) {
        return {{PictureOutcome::Missing, {}}, {}};
    }
    if (!real) return failed(FileError::System(source, errorNumber));
    const std::optional<std::filesystem::path> realFolder = RealPath(documentFolder, errorNumber);
    if (!realFolder) return failed(FileError::System(documentFolder, errorNumber));
    // A link, or a linked folder, may lead anywhere: only where it really leads counts.
    if (!LiesBelow(*real, *realFolder)) {
        return {{PictureOutcome::Skipped, FileError::Of(source, FileError::Kind::OutsideFolder)},
                {}};
    }
    // The real path has no link left at its end: one found there now was put in since.
    OpenedFile opened = OpenRegularFile(*real, false);
    if (opened.error) {
        FileError error = std::move(*opened.error);
        error.path = source;
        const bool skipped = error.kind != FileError::Kind::System || error.errorNumber == ELOOP;
        return {{skipped ? PictureOutcome::Skipped : PictureOutcome::Failed, std::move(error)}, {}};
    }
    return {{PictureOutcome::Copied, {}}, std::move(opened)};
}

}  // namespace

PictureCopyResult CopyPicture(const std::filesystem::path& documentFolder,
                              const std::filesystem::path& source,
                              const std::filesystem::path& target) {
    const auto failed = [](FileError error) {
        return PictureCopyResult{PictureOutcome::Failed, std::move(error)};
    };
    OpenedPicture opened = OpenPicture(documentFolder, source);
    if (opened.result.outcome != PictureOutcome::Copied) return opened.result;
    struct stat before {};
    const bool madeNew = ::lstat(target.c_str(), &before) != 0 && errno == ENOENT;
    FileWriter writer;
    if (std::optional<FileError> error = writer.Open(target)) return failed(std::move(*error));
    writer.CopyFrom(opened.file.file.Get(), source);
    if (std::optional<FileError> error = writer.Commit()) return failed(std::move(*error));
    return {PictureOutcome::Copied, {}, madeNew};
}

std::optional<std::string> ReadPicture(const std::filesystem::path& documentFolder,
                                       const std::filesystem::path& source,
                                       std::uint64_t maxBytes) {
    OpenedPicture opened = OpenPicture(documentFolder, source);
    if (opened.result.outcome != PictureOutcome::Copied) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(opened.file.status.st_size);
    if (size > maxBytes) return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(opened.file.file.Get(), bytes.data() + done,
                                    bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

void MadePictures::Note(const PictureCopyResult& copy, const std::filesystem::path& target) {
    if (copy.outcome == PictureOutcome::Copied && copy.madeNew) files_.push_back(target);
}

void MadePictures::TakeBack() {
    for (const std::filesystem::path& file : files_)
        ::unlink(file.c_str());
    files_.clear();
    if (!folder_.empty()) ::rmdir(folder_.c_str());
    folder_.clear();
}

std::optional<FileError> CreatePictureFolder(const std::filesystem::path& folder,
                                             MadePictures& made) {
    std::error_code code;
    if (std::filesystem::create_directories(folder, code)) made.NoteFolder(folder);
    if (code) return FileError::System(folder, code.value());
    return std::nullopt;
}

}  // namespace sapwick
