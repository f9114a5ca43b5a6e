// Open files as the system knows them: a descriptor that closes itself, a regular file opened for
// reading without ever opening anything else, and writes that go on until every byte is out.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "sapwick/files/file_error.h"

namespace sapwick {

class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release();
    // Closes the file; false (errno set) when the system reports a failure, as a network file
    // system may for a write it could not finish.
    bool Close();

  private:
    int fd_ = -1;
};

// A file opened for reading, or why it was not.
struct OpenedFile {
    FileDescriptor file;
    struct stat status {};
    std::optional<FileError> error;  // set when it was not opened
};

// Opens path for reading only when it is a regular file. Its type is asked of a path descriptor
// before it is opened, so that no device, FIFO or socket is ever opened (opening a FIFO would
// release a writer waiting on it), and the file opened is the one asked (through /proc; where
// that is missing, a file swapped in between is refused); the open itself never blocks. With
// followLinks false, a symbolic link as the last step of the path is refused.
OpenedFile OpenRegularFile(const std::filesystem::path& path, bool followLinks);

// The same for a file already found, held as a path descriptor (O_PATH): opened for reading only
// when it is a regular file, and then the very file held. path names it in errors; where /proc
// is missing it is opened again by path (with pathFlags added) and must still be that file.
OpenedFile OpenHeldFile(const FileDescriptor& held, const std::filesystem::path& path,
                        int pathFlags);

// Writes all of bytes, going on after partial writes and interruptions. The error, when the
// system refuses, holds its errno (EIO when a write takes nothing) and no path: the caller knows
// what the descriptor is.
std::optional<FileError> WriteAll(int fd, std::string_view bytes);

// The same for a pipe or FIFO: a reader that has gone makes the write fail with EPIPE instead of
// ending the program by its signal.
std::optional<FileError> WriteAllToPipe(int fd, std::string_view bytes);

// Waits until a stream has bytes to read (or its end, or an error), asking stopRequested every
// tenth of a second; false when a stop was asked for first. A read that blocks would not hear of
// a stop signal, which the program catches with SA_RESTART.
bool WaitForBytes(int fd, const std::function<bool()>& stopRequested);

}  // namespace sapwick
