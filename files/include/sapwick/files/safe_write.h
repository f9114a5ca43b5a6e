// Writing a file so that its name never shows a part of it. A regular file, or one that is not
// there yet, is written to a hidden temporary file in the folder it is to stand in, synced, and
// renamed over its name, so that a crash or a kill leaves either the old file or the whole new one;
// a symbolic link is followed, so that the file it names is replaced and the link stays a link.
// A character device, FIFO or socket is written into directly: there is nothing to replace.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/file_error.h"

namespace sapwick {

// The prefix of every temporary file: hidden, and named after the program, so that one left
// behind by a killed run is known for what it is.
inline constexpr char kTemporaryPrefix[] = ".sapwick-";

class FileWriter {
  public:
    FileWriter() = default;
    ~FileWriter();  // a writer that was not committed removes its temporary file
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Gets target ready to be written; the error when it cannot be.
    std::optional<FileError> Open(const std::filesystem::path& target);
    // Writes bytes after those written before. A failure is kept and reported by Commit.
    void Write(std::string_view bytes);
    // Writes the rest of the open file source, in chunks; a hole of a sparse file stays a hole.
    // A failure to read it names sourcePath.
    void CopyFrom(int source, const std::filesystem::path& sourcePath);
    // Makes the written bytes the file's content: synced, renamed over the target, the folder
    // synced. The error of the first step that failed (of the target, or of the source of
    // CopyFrom); the temporary is then gone and the target as it was.
    std::optional<FileError> Commit();
    // True once a step has failed: Commit will fail and say why.
    bool Failed() const { return failure_ != 0; }
    // True once Open found a character device, FIFO or socket: the bytes go straight into it,
    // and there is no file beside it that they make.
    bool WritesDirectly() const { return file_.IsOpen() && temporary_.empty(); }

  private:
    std::optional<FileError> OpenDirectly(const std::filesystem::path& target, mode_t kind);
    std::optional<FileError> OpenTemporary(const std::filesystem::path& target,
                                           const struct stat* replaced);
    void CopyRange(int source, off_t from, off_t to);
    void Discard();

    FileDescriptor file_;
    std::filesystem::path temporary_;  // empty when the target is written directly
    std::filesystem::path final_;      // the name the temporary takes
    std::filesystem::path target_;     // the target as the caller named it
    std::filesystem::path source_;     // the source of CopyFrom
    bool pipe_ = false;                // a FIFO or socket: a reader may go away
    int failure_ = 0;                  // the errno of the first step that failed
    bool sourceFailed_ = false;        // the failure was reading the source of CopyFrom
};

// Writes bytes as the whole content of path, as FileWriter does. On failure the old file is
// untouched and the error says why.
std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                             std::string_view bytes);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, which names the file in
// the program's message, instead of ending the program by SIGXFSZ. Called once at start-up.
void IgnoreFileSizeSignal();

}  // namespace sapwick
