/*
 * Judges a target by size and bytes first and by modification time only when those differ; a copy
 * then goes through a writer, and the source's times are stamped on last, for a later update run
 * to compare.
 */
#include "other_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/safe_write.h"
#include "sapwick/files/text_file.h"

namespace sapwick::cli {

namespace {

// Nanoseconds decide only within the same second: 10s+5ns is older than 10s+7ns. Equal times are
// not older.
bool OlderThan(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec < b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}

// A file that cannot be read counts as different, so a failed read never passes for an up-to-date
// copy.
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    const BytesRead first = ReadFileBytes(a);
    const BytesRead second = ReadFileBytes(b);
    return !first.error && !second.error && first.bytes == second.bytes;
}

}  // namespace

CopyState OtherFileCopyState(const std::filesystem::path& source,
                             const std::filesystem::path& target, bool force, bool update) {
    struct stat from {};
    struct stat to {};
    if (::stat(target.c_str(), &to) != 0 || !S_ISREG(to.st_mode)) return CopyState::Copy;
    if (::stat(source.c_str(), &from) != 0) return CopyState::Copy;  // the copy says why
    // Tested before force, so identical bytes are not rewritten even then; unequal sizes spare
    // reading both files.
    if (from.st_size == to.st_size && SameBytes(source, target)) return CopyState::UpToDate;
    if (force || (update && OlderThan(to, from))) return CopyState::Copy;
    return CopyState::Different;
}

std::optional<FileError> CopyOtherFile(const std::filesystem::path& source,
                                       const std::filesystem::path& target) {
    // Opened before any folder is made, so an unreadable source leaves none behind.
    OpenedFile opened = OpenRegularFile(source, false);
    if (opened.error) return opened.error;
    std::error_code code;
    std::filesystem::create_directories(target.parent_path(), code);
    if (code) return FileError::System(target.parent_path(), code.value());
    FileWriter writer;
    if (std::optional<FileError> error = writer.Open(target)) return error;
    writer.CopyFrom(opened.file.Get(), source);
    if (std::optional<FileError> error = writer.Commit()) return error;
    // Stamped after the commit, since utimensat goes by the target's name.
    const struct timespec times[2] = {opened.status.st_atim, opened.status.st_mtim};
    if (::utimensat(AT_FDCWD, target.c_str(), times, 0) != 0) {
        return FileError::System(target, errno);
    }
    return std::nullopt;
}

}  // namespace sapwick::cli
