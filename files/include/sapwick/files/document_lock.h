// An advisory lock (flock) held on a document while it is processed, so that a second run at
// the same time leaves the document alone instead of optimizing it twice. A run that replaces
// the document holds it alone; runs that only read it may share it.
#pragma once

#include <filesystem>

namespace sapwick {

class DocumentLock {
  public:
    enum class State {
        Held,           // this run holds it until the lock is destroyed
        HeldElsewhere,  // another run holds it
        NotTaken,       // the file cannot be opened: reading it reports why
    };

    enum class Use { Read, Replace };

    DocumentLock(const std::filesystem::path& document, Use use);
    ~DocumentLock();
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    State GetState() const { return state_; }

  private:
    int descriptor_ = -1;
    State state_ = State::NotTaken;
};

}  // namespace sapwick
