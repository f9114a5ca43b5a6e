// Results made to last through a crash a batch at a time. A file written on its own is synced and
// its folder synced after its rename: two waits for the disk for each file, most of a batch's
// time on a real disk. A batch holds the complete temporaries of many documents, then makes them
// last with one sync of each file system, gives them their names, and syncs each folder once: a
// name still holds the old bytes or the whole result, and a document's pictures take their names
// (their folders synced) before its page takes its own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sapwick/files/file_error.h"

namespace sapwick {

class FileWriter;
class FolderCatalog;
class TemporaryFile;

// The files of one document, handed to a batch together once they are all written.
class WriteGroup {
  public:
    // First: the document's pictures; Last: its page, named once every picture has its name.
    enum class Order { First, Last };

    struct Failure {
        Order order;
        FileError error;  // of the file that has no name, as its writer names it
    };

    // A file handed over, as the file layer keeps it.
    struct File;

    // mostFiles: the pictures it takes; the rest are named at once, so that a document of many
    // pictures keeps no more files open than a batch may. catalog: what the run knows of its
    // folders.
    WriteGroup(std::size_t mostFiles, FolderCatalog* catalog);
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

    // True when files were handed to the group.
    bool Any() const;
    // True when it takes no more pictures.
    bool Full() const;
    // Waits until the batch has given every file of the group its name or found why it cannot;
    // the files that have none.
    const std::vector<Failure>& Wait();
    // Drops every file handed over: a document that is not stored after all leaves no trace.
    void Discard();
    // Keeps held until the group is done: a lock the document holds until its result is there.
    void Keep(std::shared_ptr<void> held);
    // The picture folder the run made for the group: a page that cannot take its name takes it
    // back, with the pictures that had no name before, as a page written on its own does.
    void NoteMadeFolder(std::filesystem::path folder);

  private:
    friend class FileWriter;
    friend class WriteBatch;

    void Add(File file);
    void Finish(std::vector<Failure> failures);

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::vector<File> files_;
    std::vector<Failure> failures_;
    std::vector<std::shared_ptr<void>> kept_;
    std::filesystem::path madeFolder_;
    const std::size_t mostFiles_;
    FolderCatalog* const catalog_;
};

class WriteBatch {
  public:
    // mostFiles: the most files handed over and not yet named (0: what the limit of open files
    // leaves room for). The batch names what was handed over as soon as it is done with the last
    // batch, so that the files that come while the disk is waited for go together into the next
    // one: the slower the disk, the larger the batches. With gather, it waits instead until no
    // group has come for so long (or until Flush).
    explicit WriteBatch(std::size_t mostFiles = 0,
                        std::chrono::milliseconds gather = std::chrono::milliseconds(0));
    // Names what was handed over, then stops.
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // A group for the files of one document.
    std::shared_ptr<WriteGroup> NewGroup() const;
    // True when file's folder held no file of its name when the batch read it (reading it now
    // if it has not yet): then there is nothing there to look at, and the folder is not asked.
    bool Lacks(const std::filesystem::path& file) const;
    // Hands over a group whose files are all written; it waits while the batches being named
    // hold as many files as may be open.
    void Submit(std::shared_ptr<WriteGroup> group);
    // Names what was handed over without gathering more.
    void Flush();

  private:
    void Run();
    static void Name(std::vector<std::shared_ptr<WriteGroup>>& groups);

    const std::size_t mostFiles_;
    const std::unique_ptr<FolderCatalog> catalog_;
    const std::chrono::milliseconds gather_;
    std::mutex mutex_;
    std::condition_variable changed_;  // a group came, a flush was asked, or the batch ends
    std::condition_variable room_;     // a batch was taken to be named
    std::vector<std::shared_ptr<WriteGroup>> submitted_;
    std::size_t submittedFiles_ = 0;
    std::chrono::steady_clock::time_point lastSubmit_;
    bool flushAsked_ = false;
    bool ending_ = false;
    std::thread namer_;
};

}  // namespace sapwick
