#include "beneath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <vector>

namespace sapwick {

namespace {

// Links followed on one path before it counts as a loop, as the system counts them.
constexpr int kMostLinks = 40;

// The steps of a relative path, in order: "" and "." steps are left out.
void PutSteps(const std::string& path, std::deque<std::string>& steps) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        std::string step = path.substr(start, slash - start);
        if (!step.empty() && step != ".") found.push_back(std::move(step));
        start = slash + 1;
    }
    steps.insert(steps.begin(), found.begin(), found.end());
}

// The walk of our own: each step opened from the folder of the step before without following
// a link, a link read and its target walked in its place, ".." taken back along the folders
// walked into; the folder's own parent is never reached.
FileDescriptor Walk(int folder, const std::filesystem::path& relative, int& errorNumber) {
    std::vector<FileDescriptor> walked;  // the folders walked into below folder, innermost last
    std::deque<std::string> steps;
    PutSteps(relative.native(), steps);
    int links = 0;
    const auto fail = [&errorNumber](int error) {
        errorNumber = error;
        return FileDescriptor();
    };
    while (!steps.empty()) {
        const std::string step = std::move(steps.front());
        steps.pop_front();
        if (step == "..") {
            if (walked.empty()) return fail(EXDEV);
            walked.pop_back();
            continue;
        }
        const int at = walked.empty() ? folder : walked.back().Get();
        FileDescriptor entry(::openat(at, step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!entry.IsOpen() || ::fstat(entry.Get(), &status) != 0) return fail(errno);
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMostLinks) return fail(ELOOP);
            char target[PATH_MAX];
            const ssize_t length = ::readlinkat(entry.Get(), "", target, sizeof target);
            if (length < 0) return fail(errno);
            if (length == 0) return fail(ENOENT);
            if (target[0] == '/') return fail(EXDEV);
            PutSteps(std::string(target, static_cast<std::size_t>(length)), steps);
            continue;
        }
        if (steps.empty()) return entry;
        if (!S_ISDIR(status.st_mode)) return fail(ENOTDIR);
        walked.push_back(std::move(entry));
    }
    // The path ends at a folder: the folder itself, or one walked into.
    const int at = walked.empty() ? folder : walked.back().Get();
    FileDescriptor self(::openat(at, ".", O_PATH | O_CLOEXEC));
    if (!self.IsOpen()) errorNumber = errno;
    return self;
}

}  // namespace

FileDescriptor OpenBeneath(int folder, const std::filesystem::path& relative, PictureLookup lookup,
                           int& errorNumber) {
#if defined(RESOLVE_BENEATH) && defined(SYS_openat2)
    if (lookup == PictureLookup::Kernel) {
        open_how how{};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH;
        // The kernel asks again itself where a rename elsewhere raced its ".." steps: EAGAIN.
        for (int tries = 0; tries < 8; ++tries) {
            const long fd = ::syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how);
            if (fd >= 0) return FileDescriptor(static_cast<int>(fd));
            if (errno == EAGAIN) continue;
            // A kernel without openat2 (ENOSYS), a filter that forbids it (EPERM), or one that
            // knows not all of it (EINVAL, E2BIG): the walk does the same.
            if (errno == ENOSYS || errno == EPERM || errno == EINVAL || errno == E2BIG) break;
            errorNumber = errno;
            return FileDescriptor();
        }
    }
#else
    (void)lookup;  // a system without openat2: the walk alone
#endif
    return Walk(folder, relative, errorNumber);
}

}  // namespace sapwick
