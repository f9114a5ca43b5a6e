// An advisory lock (flock) held on a document while it is processed, so that a second run at
// the same time leaves the document alone instead of optimizing it twice. A run that replaces
// the document holds it alone; runs that only read it may share it.
#pragma once

#include <filesystem>

#include "sapwick/files/file_descriptor.h"

namespace sapwick {

class DocumentLock {
  public:
    enum class State {
        Held,           // this run holds it until the lock is destroyed
        HeldElsewhere,  // another run holds it
        NotTaken,       // no regular file, or it cannot be opened: reading it reports why
    };

    enum class Use { Read, Replace };

    DocumentLock(const std::filesystem::path& document, Use use);
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    State GetState() const { return state_; }
    // The document as the lock opened it, for reading it without opening it again; nullptr when
    // it is no regular file or could not be opened.
    const OpenedFile* Opened() const { return opened_.file.IsOpen() ? &opened_ : nullptr; }

  private:
    OpenedFile opened_;  // closing it releases the lock
    State state_ = State::NotTaken;
};

}  // namespace sapwick
