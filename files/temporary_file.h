// The file a result is written into before it takes its name. Where the file system allows it,
// it has no name at all (O_TMPFILE) until it is complete, so that a run that is killed leaves
// nothing behind; elsewhere it has a hidden name that tells which run wrote it. Either is held
// under an advisory lock while its run lives, so that a later run can tell a temporary left by a
// run that is gone from one in use, and remove the first.
#pragma once

#include <optional>
#include <string>

#include "sapwick/files/file_descriptor.h"

namespace sapwick {

class TemporaryFile {
  public:
    enum class Kind {
        Unnamed,  // O_TMPFILE where the file system has it, else a named one
        Named,    // always a hidden name
    };

    // Creates one in folder (a descriptor of the folder it is to be named in, which must stay
    // open while the temporary lives), private to its owner; the errno when that fails.
    static std::optional<TemporaryFile> Create(int folder, Kind kind, int& errorNumber);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    ~TemporaryFile() { Discard(); }  // one never named leaves nothing behind

    int Get() const { return file_.Get(); }
    // The hidden name it has in its folder; "" while it has none.
    const std::string& Name() const { return name_; }

    // Gives it name in its folder: a new link where no file has the name (replacing false, and
    // the name still free), else through a hidden name renamed over the file there; madeNew
    // tells which. 0, or the errno of the step that failed; the file then has no name it did not
    // have before. Once it has its name it is no temporary any more: discarding it then only
    // closes it.
    int GiveName(const std::string& name, bool replacing, bool& madeNew);
    // Closes the file; false (errno set) when the system reports a failure. A named temporary
    // can still be given its name afterwards; an unnamed one cannot.
    bool Close() { return file_.Close(); }
    bool Unnamed() const { return unnamed_; }
    // Removes it: closed, and its hidden name taken away.
    void Discard();

  private:
    TemporaryFile(int folder, FileDescriptor file, std::string name, bool unnamed)
        : folder_(folder), file_(std::move(file)), name_(std::move(name)), unnamed_(unnamed) {}

    int folder_ = -1;  // the folder's descriptor, owned by the caller
    FileDescriptor file_;
    std::string name_;  // its hidden name in the folder, "" while it has none
    bool unnamed_ = false;
};

// Removes the entry name of folder when it is a temporary of this program whose run is gone: a
// hidden name of the form only this program gives (the run's process number and start time in
// it), a regular file of this user that no live run holds the lock of. Anything else stays; true
// when it was removed.
bool RemoveIfLeftByRunThatIsGone(int folder, const char* name);

// The hidden name a named temporary of this run gets, with random a piece of its own: the tests
// make such names of runs that are gone.
std::string TemporaryName(long processId, unsigned long long startTime, const std::string& random);

}  // namespace sapwick
