#include "sapwick/files/document_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace sapwick {

DocumentLock::DocumentLock(const std::filesystem::path& document, Use use) {
    // Opened without blocking: a FIFO given as a document must not hold up the run here.
    descriptor_ = ::open(document.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0) return;
    const int kind = use == Use::Replace ? LOCK_EX : LOCK_SH;
    if (::flock(descriptor_, kind | LOCK_NB) == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    }
}

DocumentLock::~DocumentLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing the file releases the lock
}

}  // namespace sapwick
