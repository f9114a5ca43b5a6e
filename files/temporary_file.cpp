#include "temporary_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>
#include <utility>

#include "sapwick/files/safe_write.h"

namespace sapwick {

namespace {

constexpr std::size_t kRandomLength = 6;
constexpr char kRandomLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// A process's start time, in clock ticks after the system's boot (the 22nd field of its
// /proc/PID/stat); nullopt when the process is not there.
std::optional<unsigned long long> StartTime(const std::string& process) {
    std::ifstream stat("/proc/" + process + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command's name in parentheses may hold blanks and parentheses of its own.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(end + 1));
    std::string field;
    for (int skipped = 3; skipped < 22 && fields >> field; ++skipped) {
    }
    unsigned long long start = 0;
    if (!(fields >> start)) return std::nullopt;
    return start;
}

// This process and its start time: the two together name a run, for as long as the system runs.
std::pair<long, unsigned long long> ThisRun() {
    static std::mutex mutex;
    static std::pair<long, unsigned long long> run{-1, 0};
    const std::lock_guard<std::mutex> lock(mutex);
    const long self = ::getpid();
    if (run.first != self) run = {self, StartTime("self").value_or(0)};  // a forked child anew
    return run;
}

std::string RandomPiece() {
    thread_local std::mt19937_64 random(std::random_device{}() ^
                                        static_cast<std::uint64_t>(::getpid()));
    std::string piece(kRandomLength, 'a');
    for (char& letter : piece)
        letter = kRandomLetters[random() % (sizeof kRandomLetters - 1)];
    return piece;
}

std::string NewHiddenName() {
    const auto [process, start] = ThisRun();
    return TemporaryName(process, start, RandomPiece());
}

// True where /proc gives an open file a name, which a file made without one is linked by.
bool ProcessFilesHaveNames() {
    static const bool named = ::access("/proc/self/fd", X_OK) == 0;
    return named;
}

std::string ProcessFileName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Links the open file fd, which has no name, as name in folder: by its descriptor where the
// system lets this user (as Linux does since 6.10 for a file the process opened itself), else by
// its name in /proc, which costs the system a walk of that path each time.
int Link(int fd, int folder, const char* name) {
    static std::atomic<bool> byDescriptor{true};
    if (byDescriptor && ::linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0) return 0;
    if (byDescriptor && errno != ENOENT && errno != EPERM) return errno;
    if (::linkat(AT_FDCWD, ProcessFileName(fd).c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0) {
        byDescriptor = false;
        return 0;
    }
    return errno;
}

// The process number and start time that a temporary's name holds, when it is a name of the
// form TemporaryName gives.
std::optional<std::pair<std::string, unsigned long long>> RunOf(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix)) return std::nullopt;
    name.remove_prefix(sizeof kTemporaryPrefix - 1);
    const auto number = [&name]() -> std::optional<std::string> {
        const std::size_t digits = name.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string_view::npos || digits > 20 || name[digits] != '-')
            return std::nullopt;
        std::string value(name.substr(0, digits));
        name.remove_prefix(digits + 1);
        return value;
    };
    const std::optional<std::string> process = number();
    const std::optional<std::string> start = number();
    if (!process || !start || name.size() != kRandomLength ||
        name.find_first_not_of(kRandomLetters) != std::string_view::npos) {
        return std::nullopt;
    }
    unsigned long long startTime = 0;
    const auto [end, error] =
        std::from_chars(start->data(), start->data() + start->size(), startTime);
    if (error != std::errc()) return std::nullopt;
    return std::pair{*process, startTime};
}

}  // namespace

std::string TemporaryName(long processId, unsigned long long startTime, const std::string& random) {
    return kTemporaryPrefix + std::to_string(processId) + "-" + std::to_string(startTime) + "-" +
           random;
}

std::optional<TemporaryFile> TemporaryFile::Create(int folder, Kind kind, int& errorNumber) {
    if (kind == Kind::Unnamed && ProcessFilesHaveNames()) {
        FileDescriptor file(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (file.IsOpen()) {
            ::flock(file.Get(), LOCK_EX | LOCK_NB);
            return TemporaryFile(folder, std::move(file), "", true);
        }
        // A file system without such files has a named one instead.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            errorNumber = errno;
            return std::nullopt;
        }
    }
    for (int tries = 0;; ++tries) {
        std::string name = NewHiddenName();
        FileDescriptor file(::openat(folder, name.c_str(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.IsOpen()) {
            ::flock(file.Get(), LOCK_EX | LOCK_NB);
            return TemporaryFile(folder, std::move(file), std::move(name), false);
        }
        if (errno != EEXIST || tries == 100) {
            errorNumber = errno;
            return std::nullopt;
        }
    }
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder_(other.folder_),
      file_(std::move(other.file_)),
      name_(std::exchange(other.name_, {})),
      unnamed_(other.unnamed_) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        Discard();
        folder_ = other.folder_;
        file_ = std::move(other.file_);
        name_ = std::exchange(other.name_, {});
        unnamed_ = other.unnamed_;
    }
    return *this;
}

int TemporaryFile::GiveName(const std::string& name, bool replacing, bool& madeNew) {
    madeNew = false;
    if (unnamed_ && name_.empty()) {
        // A new name is made whole at once: a link to the complete file.
        if (!replacing) {
            const int error = Link(file_.Get(), folder_, name.c_str());
            if (error == 0) {
                madeNew = true;
                return 0;
            }
            if (error != EEXIST) return error;
            replacing = true;
        }
        // A link cannot take the place of a file: a hidden name does, by a rename.
        for (int tries = 0;; ++tries) {
            std::string hidden = NewHiddenName();
            const int error = Link(file_.Get(), folder_, hidden.c_str());
            if (error == 0) {
                name_ = std::move(hidden);
                break;
            }
            if (error != EEXIST || tries == 100) return error;
        }
    }
#ifdef RENAME_NOREPLACE
    // Where no file had the name, the rename must not take the place of one that came since.
    if (!replacing &&
        ::renameat2(folder_, name_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE) == 0) {
        name_.clear();
        madeNew = true;
        return 0;
    }
#endif
    if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder_, name_.c_str(), 0);
        name_.clear();
        return error;
    }
    name_.clear();
    return 0;
}

void TemporaryFile::Discard() {
    file_.Close();
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    name_.clear();
}

bool RemoveIfLeftByRunThatIsGone(int folder, const char* name) {
    // Without /proc no run can be told alive: nothing is removed.
    if (!ProcessFilesHaveNames()) return false;
    const auto run = RunOf(name);
    if (!run || StartTime(run->first) == run->second) return false;
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return false;
    }
    // Its lock is taken only where no run holds it, as a run in another process namespace would.
    const FileDescriptor held(
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!held.IsOpen() || ::fstat(held.Get(), &opened) != 0 || opened.st_ino != status.st_ino ||
        opened.st_dev != status.st_dev || ::flock(held.Get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    return ::unlinkat(folder, name, 0) == 0;
}

}  // namespace sapwick
