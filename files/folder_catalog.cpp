/*
 * Keeps two separate caches for the threads of a run, each under its own mutex. LacksName finds a
 * folder's record by its key, has it read once and answers from the names noted then. Opened hands
 * out shared descriptors by path.
 */
#include "folder_catalog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <optional>

#include "temporary_file.h"

namespace sapwick {

namespace {

std::optional<std::tuple<dev_t, ino_t, long long, long>> KeyOf(int folder) {
#ifdef STATX_BTIME
    struct statx status {};
    if (::statx(folder, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) {
        return std::nullopt;
    }
    // A file system may not report a birth time; the key then holds zeros in its place.
    const bool born = (status.stx_mask & STATX_BTIME) != 0;
    return std::tuple{makedev(status.stx_dev_major, status.stx_dev_minor),
                      static_cast<ino_t>(status.stx_ino),
                      born ? static_cast<long long>(status.stx_btime.tv_sec) : 0LL,
                      born ? static_cast<long>(status.stx_btime.tv_nsec) : 0L};
#else
    // A system that tells no birth: the inode alone.
    struct stat status {};
    if (::fstat(folder, &status) != 0) return std::nullopt;
    return std::tuple{status.st_dev, status.st_ino, 0LL, 0L};
#endif
}

// Reads the names of folder into names, removing on the way what runs that are gone left; true
// when it was read to its end.
bool ReadFolder(int folder, std::unordered_set<std::string>& names) {
    // Opening "." gives the listing a descriptor of its own, which closedir can close while folder
    // stays open for the caller.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return false;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed), ::closedir);
    // fdopendir takes over the descriptor only when it succeeds, so after a failure it is still
    // closed here.
    if (!entries) {
        ::close(listed);
        return false;
    }
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!RemoveIfLeftByRunThatIsGone(folder, entry->d_name)) names.insert(entry->d_name);
    }
    return true;
}

}  // namespace

bool FolderCatalog::LacksName(int folder, const std::string& name) {
    const std::optional<Key> key = KeyOf(folder);
    if (!key) return false;
    Folder* known = nullptr;
    {
        const std::shared_lock<std::shared_mutex> lock(mutex_);
        const auto found = folders_.find(*key);
        // The pointer outlives the lock: records are held by unique_ptr and are not erased while
        // the catalog lives.
        if (found != folders_.end()) known = found->second.get();
    }
    if (!known) {
        const std::unique_lock<std::shared_mutex> lock(mutex_);
        std::unique_ptr<Folder>& slot = folders_[*key];
        // Another thread may have added the record between the two locks.
        if (!slot) slot = std::make_unique<Folder>();
        known = slot.get();
    }
    // The read runs outside mutex_, so threads wait here only for the folder they need themselves.
    std::call_once(known->read, [&] { known->known = ReadFolder(folder, known->names); });
    return known->known && !known->names.contains(name);
}

std::shared_ptr<const FileDescriptor> FolderCatalog::Opened(const std::filesystem::path& folder) {
    // A run that writes into many folders keeps a few of them open, not all.
    constexpr std::size_t kMostOpen = 256;
    const std::lock_guard<std::mutex> lock(openedMutex_);
    std::shared_ptr<const FileDescriptor>& slot = opened_[folder.native()];
    if (slot) return slot;
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        opened_.erase(folder.native());
        errno = error;
        return nullptr;
    }
    std::shared_ptr<const FileDescriptor> opened = std::make_shared<const FileDescriptor>(fd);
    // The new slot is already counted, so the 257th folder empties the map and is then put back
    // alone. Callers that still hold a descriptor keep it open through their shared_ptr. The clear
    // also ends slot's life, hence the fresh lookup below.
    if (opened_.size() > kMostOpen) opened_.clear();
    opened_[folder.native()] = opened;
    return opened;
}

}  // namespace sapwick
