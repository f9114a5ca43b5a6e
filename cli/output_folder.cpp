#include "output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sapwick::cli {

int FolderCannotBeMade(const std::filesystem::path& folder) {
    std::filesystem::path step = folder;
    bool missing = false;  // a folder below step is still to be made
    for (;;) {
        const std::filesystem::path asked = step.empty() ? std::filesystem::path(".") : step;
        struct stat status {};
        if (::stat(asked.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) return ENOTDIR;
            // The folder to make goes into this one.
            if (missing && ::access(asked.c_str(), W_OK | X_OK) != 0) return errno;
            return 0;
        }
        if (errno != ENOENT) return errno;
        missing = true;
        const std::filesystem::path parent = asked.parent_path();
        if (parent == asked || asked == ".") return ENOENT;
        step = parent;
    }
}

}  // namespace sapwick::cli
