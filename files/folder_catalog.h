// What a run of many documents knows of the folders it writes into. Each is read once, the first
// time a file is written there: the temporaries that runs which are gone left in it are removed,
// and the names it holds are noted. A new name is then written without asking the folder for it:
// such a lookup of a name that is not there waits on the folder's lock while other threads add
// names to it, which made more jobs slower than fewer.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "sapwick/files/file_descriptor.h"

namespace sapwick {

class FolderCatalog {
  public:
    // True when folder (a descriptor) held no entry named name when the run first read it; false
    // too where it could not be read.
    bool LacksName(int folder, const std::string& name);
    // The folder opened to write into, once for the run's files there instead of for each (every
    // open and close of the threads of a run waits on one lock of its table of files); nullptr,
    // errno set, when it cannot be opened.
    std::shared_ptr<const FileDescriptor> Opened(const std::filesystem::path& folder);

  private:
    struct Folder {
        std::once_flag read;
        bool known = false;  // it was read to its end
        std::unordered_set<std::string> names;
    };
    // A folder by its file system, inode and birth: one removed and made again with the same
    // inode number is another.
    using Key = std::tuple<dev_t, ino_t, long long, long>;

    std::shared_mutex mutex_;
    std::map<Key, std::unique_ptr<Folder>> folders_;
    std::mutex openedMutex_;
    std::unordered_map<std::string, std::shared_ptr<const FileDescriptor>> opened_;
};

}  // namespace sapwick
