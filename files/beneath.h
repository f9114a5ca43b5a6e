// Finding a file below a folder so that nothing leads out of it, whatever is swapped in while it
// is found: the folder is held open, and each step below it is taken from the step before it.
#pragma once

#include <filesystem>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/picture_copy.h"

namespace sapwick {

// The file relative names below folder (a descriptor), as a path descriptor (O_PATH), which
// opens nothing: a FIFO or device is only looked at. A symbolic link on the way is followed while
// it stays below the folder. When there is no such file the descriptor is closed and errorNumber
// says why: EXDEV for a path that leads out of the folder (a link to an absolute path, ".." above
// the folder), ELOOP for a loop of links, ENOENT or ENOTDIR for a file that is not there.
FileDescriptor OpenBeneath(int folder, const std::filesystem::path& relative, PictureLookup lookup,
                           int& errorNumber);

}  // namespace sapwick
