// Open files as the system knows them: a descriptor that closes itself, a regular file opened for
// reading without ever opening anything else, and writes that go on until every byte is out.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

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

// What a file is, in words for a message: "it is a folder", "it is a FIFO"...
std::string FileKindReason(mode_t mode);

// A file opened for reading, or why it was not.
struct OpenedFile {
    FileDescriptor file;
    struct stat status {};
    std::string reason;   // why it was not opened; "" when it was
    int errorNumber = 0;  // the errno behind reason; 0 when the file is no regular file
};

// Opens path for reading only when it is a regular file. Its type is asked before it is opened,
// so that no device, FIFO or socket is ever opened, and again of the open file, which catches a
// file swapped in between; the open itself never blocks. With followLinks false, a symbolic link
// as the last step of the path is refused.
OpenedFile OpenRegularFile(const std::filesystem::path& path, bool followLinks);

// Writes all of bytes, going on after partial writes and interruptions; false with error set to
// the errno when the system refuses, EIO when a write takes nothing.
bool WriteAll(int fd, std::string_view bytes, int& error);

// The same for a pipe or FIFO: a reader that has gone makes the write fail with EPIPE instead of
// ending the program by its signal.
bool WriteAllToPipe(int fd, std::string_view bytes, int& error);

}  // namespace sapwick
