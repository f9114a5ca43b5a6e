// An advisory lock (flock) held on a document while it is processed, so that a second run at
// the same time leaves the document alone instead of optimizing it twice.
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

    explicit DocumentLock(const std::filesystem::path& document);
    ~DocumentLock();
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    State GetState() const { return state_; }

  private:
    int descriptor_ = -1;
    State state_ = State::NotTaken;
};

}  // namespace sapwick
