/*
 * Takes device and inode from stat, which follows links; a folder, a device or a failed stat gives
 * nullopt.
 */
#include "sapwick/files/file_identity.h"

#include <sys/stat.h>

namespace sapwick {

std::optional<FileIdentity> RegularFileIdentity(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

}  // namespace sapwick
