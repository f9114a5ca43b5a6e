#include "sapwick/files/file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

namespace sapwick {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool FileDescriptor::Close() {
    if (fd_ < 0) return true;
    const int fd = Release();
    // Linux frees the descriptor even when close reports EINTR: it is never closed twice.
    return ::close(fd) == 0 || errno == EINTR;
}

namespace {

// Opens the file that an O_PATH descriptor holds for reading, through its name in /proc: the
// very file that was looked at, whatever has taken its path since. Where /proc is not there,
// the path is opened again (pathFlags added) and must still name that file.
FileDescriptor Reopen(const FileDescriptor& held, const std::filesystem::path& path, int flags,
                      int pathFlags) {
    const std::string name = "/proc/self/fd/" + std::to_string(held.Get());
    FileDescriptor opened(::open(name.c_str(), flags));
    if (opened.IsOpen() || errno != ENOENT) return opened;
    return FileDescriptor(::open(path.c_str(), flags | pathFlags));
}

}  // namespace

OpenedFile OpenHeldFile(const FileDescriptor& held, const std::filesystem::path& path,
                        int pathFlags) {
    OpenedFile opened;
    const auto fail = [&](FileError error) {
        opened.file.Close();
        opened.error = std::move(error);
        return std::move(opened);
    };
    struct stat before {};
    if (::fstat(held.Get(), &before) != 0) return fail(FileError::System(path, errno));
    if (!S_ISREG(before.st_mode)) return fail(FileError::OfType(path, before.st_mode));
    opened.file = Reopen(held, path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, pathFlags);
    if (!opened.file.IsOpen()) return fail(FileError::System(path, errno));
    if (::fstat(opened.file.Get(), &opened.status) != 0)
        return fail(FileError::System(path, errno));
    if (!S_ISREG(opened.status.st_mode))
        return fail(FileError::OfType(path, opened.status.st_mode));
    if (opened.status.st_dev != before.st_dev || opened.status.st_ino != before.st_ino) {
        return fail(FileError::Of(path, FileError::Kind::Replaced));
    }
    return opened;
}

OpenedFile OpenRegularFile(const std::filesystem::path& path, bool followLinks) {
    // A path descriptor opens nothing: a FIFO, device or socket is looked at without a reader
    // or a driver ever seeing it.
    const FileDescriptor held(
        ::open(path.c_str(), O_PATH | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW)));
    if (!held.IsOpen()) {
        OpenedFile opened;
        opened.error = FileError::System(path, errno);
        return opened;
    }
    return OpenHeldFile(held, path, followLinks ? 0 : O_NOFOLLOW);
}

std::optional<FileError> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing would be tried again for ever.
        if (written <= 0) return FileError::System({}, written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<FileError> WriteAllToPipe(int fd, std::string_view bytes) {
    // SIGPIPE goes to the thread that wrote: blocked here, it waits as pending, and the one this
    // write raised is taken back before the thread's mask is restored.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    std::optional<FileError> error = WriteAll(fd, bytes);
    if (error && error->errorNumber == EPIPE && !alreadyPending) {
        const timespec noWait{};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

bool WaitForBytes(int fd, const std::function<bool()>& stopRequested) {
    for (;;) {
        if (stopRequested()) return false;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, 100);
        if (ready != 0 && !(ready < 0 && errno == EINTR)) return true;
    }
}

}  // namespace sapwick
