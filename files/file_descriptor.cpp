#include "sapwick/files/file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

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

OpenedFile OpenRegularFile(const std::filesystem::path& path, bool followLinks) {
    OpenedFile opened;
    const auto fail = [&](FileError error) {
        opened.file.Close();
        opened.error = std::move(error);
        return std::move(opened);
    };
    struct stat before {};
    const int looked = followLinks ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
    if (looked != 0) return fail(FileError::System(path, errno));
    if (!S_ISREG(before.st_mode)) return fail(FileError::OfType(path, before.st_mode));
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    opened.file = FileDescriptor(::open(path.c_str(), flags));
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
