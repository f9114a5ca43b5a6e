#include "sapwick/files/document_lock.h"

#include <sys/file.h>

#include <cerrno>

#include "sapwick/files/file_descriptor.h"

namespace sapwick {

DocumentLock::DocumentLock(const std::filesystem::path& document, Use use) {
    // Only a regular file is opened: opening a FIFO, even without blocking, would release a
    // writer waiting on it, who then dies of SIGPIPE when the run closes it again unread. Reading
    // the file reports why anything else is no document.
    opened_ = OpenRegularFile(document, true);
    if (opened_.error) return;
    const int kind = use == Use::Replace ? LOCK_EX : LOCK_SH;
    if (::flock(opened_.file.Get(), kind | LOCK_NB) == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    }
}

}  // namespace sapwick
