#include "sapwick/files/file_descriptor.h"

#include <fcntl.h>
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

std::string FileKindReason(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISCHR(mode)) return "it is a character device";
    if (S_ISBLK(mode)) return "it is a block device";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISLNK(mode)) return "it is a symbolic link";
    return "it is not a regular file";
}

OpenedFile OpenRegularFile(const std::filesystem::path& path, bool followLinks) {
    OpenedFile opened;
    const auto fail = [&](int errorNumber, std::string reason) {
        opened.file.Close();
        opened.errorNumber = errorNumber;
        opened.reason = std::move(reason);
        return std::move(opened);
    };
    struct stat before {};
    const int looked = followLinks ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
    if (looked != 0) return fail(errno, std::strerror(errno));
    if (!S_ISREG(before.st_mode)) return fail(0, FileKindReason(before.st_mode));
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    opened.file = FileDescriptor(::open(path.c_str(), flags));
    if (!opened.file.IsOpen()) return fail(errno, std::strerror(errno));
    if (::fstat(opened.file.Get(), &opened.status) != 0) return fail(errno, std::strerror(errno));
    if (!S_ISREG(opened.status.st_mode)) return fail(0, FileKindReason(opened.status.st_mode));
    if (opened.status.st_dev != before.st_dev || opened.status.st_ino != before.st_ino) {
        return fail(0, "it was replaced while it was opened");
    }
    return opened;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing would be tried again for ever.
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteAllToPipe(int fd, std::string_view bytes, int& error) {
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
    const bool written = WriteAll(fd, bytes, error);
    if (!written && error == EPIPE && !alreadyPending) {
        const timespec noWait{};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

}  // namespace sapwick
