#include "sapwick/files/safe_write.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>
#if __has_include(<linux/magic.h>)
#include <linux/magic.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "folder_catalog.h"
#include "temporary_file.h"
#include "write_group_file.h"

namespace sapwick {

namespace {

// Links in a row that are followed before the name counts as a loop, as the system counts them.
constexpr int kMostLinks = 40;
constexpr std::size_t kCopyChunk = 1 << 20;

// The file that path names once the symbolic links at its end are followed: the one a write
// replaces. A link to a file that is not there names the file to be made.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path, int& errorNumber) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code code;
        const std::filesystem::path next = std::filesystem::read_symlink(path, code);
        if (code == std::errc::invalid_argument || code == std::errc::no_such_file_or_directory) {
            return path;  // no link: the name itself
        }
        if (code) {
            errorNumber = code.value();
            return std::nullopt;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    errorNumber = ELOOP;
    return std::nullopt;
}

// The process's file-creation mask, read where asking does not change it for other threads.
mode_t CreationMask() {
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("Umask:")) {
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
            }
        }
        return static_cast<mode_t>(022);
    }();
    return mask;
}

// The folder (empty: the working folder) opened for the files named in it; nullptr, errno set,
// when it cannot be.
std::shared_ptr<const FileDescriptor> OpenFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_shared<const FileDescriptor>(fd);
}

// True when the folder is on a file system that lives in memory, whose syncs do nothing.
bool InMemory(int folder) {
#ifdef TMPFS_MAGIC
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 &&
           (system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC);
#else
    (void)folder;
    return false;
#endif
}

// True when copy_file_range cannot copy between these files at all, so that a plain copy does.
bool CopyNotSupported(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EPERM;
}

}  // namespace

FileWriter::FileWriter() = default;

FileWriter::~FileWriter() {
    Discard();
}

void FileWriter::Reset(const std::filesystem::path& target) {
    Discard();
    failure_ = 0;
    sourceFailed_ = false;
    replacing_ = false;
    madeNew_ = false;
    group_ = nullptr;
    target_ = target;
}

bool FileWriter::KnownNew(WriteGroup* group, const std::string& name) const {
    return group && group->catalog_ && group->catalog_->LacksName(Folder(), name);
}

std::optional<FileError> FileWriter::Open(const std::filesystem::path& target, WriteGroup* group) {
    Reset(target);
    if (group) {
        const std::filesystem::path folder = target.parent_path();
        folder_ = group->catalog_ ? group->catalog_->Opened(folder) : nullptr;
        if (folder_ && KnownNew(group, target.filename())) {
            Defer(*group, WriteGroup::Order::Last);
            return OpenTemporary(target.filename(), nullptr);
        }
        folder_.reset();  // what is there is looked at as by a writer of its own
    }
    std::optional<FileError> error = OpenFound(target);
    if (!error && group && !WritesDirectly()) Defer(*group, WriteGroup::Order::Last);
    return error;
}

std::optional<FileError> FileWriter::OpenFound(const std::filesystem::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) {
        if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
            return OpenDirectly(target, status.st_mode);
        }
        // A folder or a block device is never written.
        if (!S_ISREG(status.st_mode)) return FileError::OfType(target, status.st_mode);
    } else if (errno != ENOENT) {
        return FileError::System(target, errno);
    }
    int errorNumber = 0;
    const std::optional<std::filesystem::path> replaced = FollowLinks(target, errorNumber);
    if (!replaced) return FileError::System(target, errorNumber);
    const std::filesystem::path folder = replaced->parent_path();
    folder_ = OpenFolder(folder);
    if (!folder_) return FileError::System(target, errno);
    return OpenTemporary(replaced->filename(), S_ISREG(status.st_mode) ? &status : nullptr);
}

std::optional<FileError> FileWriter::OpenIn(std::shared_ptr<const FileDescriptor> folder,
                                            const std::string& name,
                                            const std::filesystem::path& target, WriteGroup* group,
                                            bool madeFolder) {
    Reset(target);
    folder_ = std::move(folder);
    if (group) Defer(*group, WriteGroup::Order::First);
    if (madeFolder || KnownNew(group, name)) return OpenTemporary(name, nullptr);
    struct stat status {};
    if (::fstatat(Folder(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return FileError::System(target, errno);
        return OpenTemporary(name, nullptr);
    }
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        return FileError::OfType(target, status.st_mode);
    }
    std::optional<FileError> error =
        OpenTemporary(name, S_ISREG(status.st_mode) ? &status : nullptr);
    replacing_ = true;  // a link too is replaced, by a rename over it
    return error;
}

std::optional<FileError> FileWriter::OpenDirectly(const std::filesystem::path& target,
                                                  mode_t kind) {
    if (S_ISSOCK(kind)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (target.native().size() >= sizeof address.sun_path) {
            return FileError::Of(target, FileError::Kind::SocketNameTooLong);
        }
        std::memcpy(address.sun_path, target.c_str(), target.native().size());
        file_ = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!file_.IsOpen() ||
            ::connect(file_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address)) {
            const FileError error = FileError::System(target, errno);
            file_.Close();
            return error;
        }
    } else {
        // Not blocking on the open: a FIFO nobody reads from fails at once instead of waiting
        // for a reader that never comes.
        file_ =
            FileDescriptor(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file_.IsOpen()) {
            if (errno == ENXIO && S_ISFIFO(kind)) {
                return FileError::Of(target, FileError::Kind::NoFifoReader);
            }
            return FileError::System(target, errno);
        }
        struct stat opened {};
        if (::fstat(file_.Get(), &opened) != 0 || S_ISREG(opened.st_mode) ||
            S_ISDIR(opened.st_mode) || S_ISBLK(opened.st_mode)) {
            file_.Close();
            return FileError::Of(target, FileError::Kind::Replaced);
        }
        // Once open, writes wait for the reader as they would for a slow disk.
        const int flags = ::fcntl(file_.Get(), F_GETFL);
        if (flags >= 0) ::fcntl(file_.Get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    pipe_ = !S_ISCHR(kind);
    return std::nullopt;
}

std::optional<FileError> FileWriter::OpenTemporary(const std::string& name,
                                                   const struct stat* replaced) {
    int errorNumber = 0;
    std::optional<TemporaryFile> temporary =
        TemporaryFile::Create(Folder(), TemporaryFile::Kind::Unnamed, errorNumber);
    if (!temporary) return FileError::System(target_, errorNumber);
    temporary_ = std::make_unique<TemporaryFile>(std::move(*temporary));
    name_ = name;
    replacing_ = replaced != nullptr;
    const int fd = temporary_->Get();
    // The new file gets what the old one had (its owner too, where the system lets us), or what
    // a file made by this process gets. Where that is refused, the file stays private to its
    // owner: never more open than intended.
    if (replaced) {
        if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
            // The new file stays this user's; its mode is the old one's all the same.
        }
        ::fchmod(fd, replaced->st_mode & 07777);
    } else {
        ::fchmod(fd, 0666 & ~CreationMask());
    }
    return std::nullopt;
}

int FileWriter::Folder() const {
    return folder_ ? folder_->Get() : -1;
}

int FileWriter::Output() const {
    return temporary_ ? temporary_->Get() : file_.Get();
}

void FileWriter::Defer(WriteGroup& group, WriteGroup::Order order) {
    // A picture the group has no room for takes its name at once: still before its page. A file
    // in memory (tmpfs) has no disk to wait for: it takes its name at once too, rather than
    // wait for one thread that names the files of all the others.
    if ((order == WriteGroup::Order::First && group.Full()) || InMemory(Folder())) return;
    group_ = &group;
    order_ = order;
}

std::optional<FileError> FileWriter::HandOver() {
    // A named temporary is closed now, where a network file system reports a failed write; the
    // data reaches the disk when the batch syncs its file system.
    if (!temporary_->Unnamed() && !temporary_->Close()) {
        failure_ = errno;
    } else {
        WriteGroup::File file;
        struct stat folder {};
        if (::fstat(Folder(), &folder) != 0) failure_ = errno;
        file.device = folder.st_dev;
        file.inode = folder.st_ino;
        file.folder = std::move(folder_);
        file.temporary = std::move(temporary_);
        file.name = name_;
        file.replacing = replacing_;
        file.target = target_;
        file.order = order_;
        if (failure_ == 0) {
            group_->Add(std::move(file));
            return std::nullopt;
        }
        temporary_ = std::move(file.temporary);
        folder_ = std::move(file.folder);
    }
    Discard();
    return FileError::System(target_, failure_);
}

void FileWriter::Write(std::string_view bytes) {
    if (failure_ != 0) return;
    if (Output() < 0) {
        failure_ = EBADF;
        return;
    }
    const std::optional<FileError> error =
        pipe_ ? WriteAllToPipe(Output(), bytes) : WriteAll(Output(), bytes);
    if (error) failure_ = error->errorNumber;
}

void FileWriter::CopyFrom(int source, const std::filesystem::path& sourcePath) {
    if (failure_ != 0) return;
    source_ = sourcePath;
    struct stat status {};
    if (!temporary_ || ::fstat(source, &status) != 0) {
        // Into a device or pipe the bytes go one after another, as read.
        const auto buffer = std::make_unique_for_overwrite<char[]>(kCopyChunk);
        for (;;) {
            const ssize_t got = ::read(source, buffer.get(), kCopyChunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                failure_ = errno;
                sourceFailed_ = true;
                return;
            }
            if (got == 0 || failure_ != 0) return;
            Write(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
        }
    }
    // Only the parts that hold data are copied, each at its place; the holes between them stay
    // holes, and the size set at the end makes the last one.
    const off_t size = status.st_size;
    off_t offset = 0;
    while (offset < size && failure_ == 0) {
        off_t data = ::lseek(source, offset, SEEK_DATA);
        off_t hole = size;
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole to the end
        if (data < 0) {
            data = offset;  // a file system that cannot tell: all of it is data
        } else {
            hole = std::min(size, std::max(data, ::lseek(source, data, SEEK_HOLE)));
            if (hole == data) hole = size;
        }
        CopyRange(source, data, hole);
        offset = hole;
    }
    if (failure_ == 0 && ::ftruncate(Output(), size) != 0) failure_ = errno;
}

void FileWriter::CopyRange(int source, off_t from, off_t to) {
    off_t in = from;
    off_t out = from;
    // The system copies inside the kernel (or shares the blocks) where it can.
    while (in < to) {
        const ssize_t copied =
            ::copy_file_range(source, &in, Output(), &out, static_cast<std::size_t>(to - in), 0);
        if (copied > 0) continue;
        if (copied == 0) return;  // the source is shorter than it was
        if (errno == EINTR) continue;
        if (CopyNotSupported(errno)) break;
        failure_ = errno;
        return;
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(in < to ? kCopyChunk : 0);
    while (in < to && failure_ == 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(to - in, kCopyChunk));
        const ssize_t got = ::pread(source, buffer.get(), want, in);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) {
                failure_ = errno;
                sourceFailed_ = true;
            }
            return;
        }
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(got)) {
            const ssize_t put =
                ::pwrite(Output(), buffer.get() + done, static_cast<std::size_t>(got) - done, out);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                failure_ = errno;
                return;
            }
            done += static_cast<std::size_t>(put);
            out += put;
        }
        in += got;
    }
}

std::optional<FileError> FileWriter::Commit() {
    if (Output() < 0 && failure_ == 0) failure_ = EBADF;
    if (group_ && temporary_ && failure_ == 0) return HandOver();
    const bool named = temporary_ != nullptr;
    if (temporary_) {
        // The bytes reach the disk before the name points at them.
        if (failure_ == 0 && ::fsync(temporary_->Get()) != 0 && errno != EINVAL) failure_ = errno;
        // A network file system may report at the close a write it could not finish: a named
        // temporary is closed before it takes its name. An unnamed one is named through its
        // descriptor, and a close of a local file fails for nothing.
        if (!temporary_->Unnamed() && !temporary_->Close() && failure_ == 0) failure_ = errno;
        if (failure_ == 0) failure_ = temporary_->GiveName(name_, replacing_, madeNew_);
        temporary_.reset();
    } else if (!file_.Close() && failure_ == 0) {
        failure_ = errno;
    }
    if (failure_ != 0) {
        Discard();
        return FileError::System(sourceFailed_ ? source_ : target_, failure_);
    }
    // The new name lasts through a crash. A file system that cannot sync a folder has nothing
    // more to do, and the file is already in place: a failure changes nothing.
    if (named) ::fsync(Folder());
    folder_.reset();
    return std::nullopt;
}

void FileWriter::Discard() {
    temporary_.reset();  // before the folder it is named in closes
    file_.Close();
    folder_.reset();
    pipe_ = false;
}

std::optional<FileError> WriteFileAtomically(const std::filesystem::path& path,
                                             std::string_view bytes) {
    FileWriter writer;
    if (std::optional<FileError> error = writer.Open(path)) return error;
    writer.Write(bytes);
    return writer.Commit();
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace sapwick
