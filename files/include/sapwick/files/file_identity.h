// A file as the system knows it, whatever the path that names it: two paths name one file when
// their identities are equal.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <utility>

namespace sapwick {

using FileIdentity = std::pair<dev_t, ino_t>;

// The identity of the regular file path names (links followed); nullopt when there is none.
std::optional<FileIdentity> RegularFileIdentity(const std::filesystem::path& path);

}  // namespace sapwick
