#include "sapwick/files/write_batch.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <system_error>
#include <thread>
#include <utility>

#include "folder_catalog.h"
#include "write_group_file.h"

namespace sapwick {

namespace {

using Clock = std::chrono::steady_clock;
using Groups = std::vector<std::shared_ptr<WriteGroup>>;

// Descriptors kept free of a batch for everything else a run opens.
constexpr std::size_t kSpareDescriptors = 256;
constexpr std::size_t kMostBatchFiles = 4096;
constexpr std::size_t kFewestBatchFiles = 16;

// The files a batch may gather: each keeps its own descriptor and one of its folder open, and a
// batch being named and the next one gathering may both be full.
std::size_t BatchFilesTheLimitAllows() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kMostBatchFiles;
    }
    const std::size_t open = limit.rlim_cur > kSpareDescriptors * 2
                                 ? static_cast<std::size_t>(limit.rlim_cur) - kSpareDescriptors
                                 : static_cast<std::size_t>(limit.rlim_cur) / 2;
    return std::clamp<std::size_t>(open / 4, kFewestBatchFiles, kMostBatchFiles);
}

// One open folder for each folder the files were named in (or, for the data, for each file
// system), to be synced once.
using Folders = std::map<std::pair<dev_t, ino_t>, int>;

// Makes what the folders (or file systems) hold last: each folder synced, or where there are
// many, each file system at once, which costs the disk one wait instead of one for each. A
// folder that cannot be synced has nothing more to do: its files are in place already.
void SyncFolders(const Folders& folders) {
    constexpr std::size_t kFolderSyncs = 4;
    if (folders.size() <= kFolderSyncs) {
        for (const auto& [identity, fd] : folders)
            ::fsync(fd);
        return;
    }
    std::map<dev_t, int> systems;
    for (const auto& [identity, fd] : folders)
        systems.emplace(identity.first, fd);
    for (const auto& [device, fd] : systems)
        ::syncfs(fd);
}

// A file of a batch and the group it came in.
using BatchFile = std::pair<WriteGroup*, WriteGroup::File*>;
using Failures = std::map<WriteGroup*, std::vector<WriteGroup::Failure>>;

void Fail(Failures& failures, const BatchFile& file, int error) {
    failures[file.first].push_back(
        {file.second->order, FileError::System(file.second->target, error)});
    file.second->temporary.reset();
}

// Gives each file its name, the files of one folder on one thread and the folders spread over a
// few threads: names in different folders (each page's pictures) do not wait for one another's
// folder lock. The files that could not take their names, with the errno of each; the others are
// done with.
std::vector<std::pair<BatchFile, int>> GiveNames(const std::vector<BatchFile>& files) {
    constexpr std::size_t kMostThreads = 4;
    constexpr std::size_t kFilesForAThread = 64;
    std::map<std::pair<dev_t, ino_t>, std::vector<BatchFile>> byFolder;
    for (const BatchFile& file : files)
        byFolder[{file.second->device, file.second->inode}].push_back(file);
    std::vector<const std::vector<BatchFile>*> folders;
    folders.reserve(byFolder.size());
    for (const auto& [folder, inFolder] : byFolder)
        folders.push_back(&inFolder);
    const std::size_t threads = std::clamp<std::size_t>(
        std::min(folders.size(), files.size() / kFilesForAThread), 1, kMostThreads);
    std::vector<std::vector<std::pair<BatchFile, int>>> failed(threads);
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::size_t thread) {
        for (std::size_t i; (i = next++) < folders.size();) {
            for (const BatchFile& file : *folders[i]) {
                WriteGroup::File& named = *file.second;
                const int error =
                    named.temporary->GiveName(named.name, named.replacing, named.madeNew);
                if (error != 0) {
                    failed[thread].emplace_back(file, error);
                } else {
                    named.temporary.reset();
                }
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t thread = 1; thread < threads; ++thread) {
        try {
            helpers.emplace_back(work, thread);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones there are do it
        }
    }
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
    std::vector<std::pair<BatchFile, int>> all;
    for (auto& some : failed)
        all.insert(all.end(), some.begin(), some.end());
    return all;
}

// Makes the data of every file last before any of them takes its name: one sync of each file
// system they are on. Where that reports a failure, each file still open is synced on its own to
// find which; one already closed cannot be told from the others and fails with it. A file that
// fails is dropped.
void SyncData(const std::vector<BatchFile>& files, Failures& failures) {
    std::map<dev_t, int> systems;
    for (const auto& [group, file] : files)
        systems.emplace(file->device, file->folder->Get());
    std::map<dev_t, int> failed;
    for (const auto& [device, fd] : systems) {
        if (::syncfs(fd) != 0) failed.emplace(device, errno);
    }
    if (failed.empty()) return;
    for (const BatchFile& file : files) {
        const auto failure = failed.find(file.second->device);
        if (failure == failed.end()) continue;
        const int fd = file.second->temporary->Get();
        const int error = fd < 0 ? failure->second : (::fdatasync(fd) != 0 ? errno : 0);
        if (error != 0) Fail(failures, file, error);
    }
}

// Makes the process's table of open files large enough for descriptors up to top at once. A
// table grown while threads share it makes every thread that opens a file wait until the system
// knows none of them still reads the old one, each time it doubles; grown now, while the batch is
// made (before the threads of a run start), it costs nothing of the sort.
void GrowDescriptorTable(std::size_t top) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        top = std::min<std::size_t>(top, static_cast<std::size_t>(limit.rlim_cur) - 1);
    }
    const int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, static_cast<int>(top));
    if (fd >= 0) ::close(fd);
}

}  // namespace

WriteGroup::WriteGroup(std::size_t mostFiles, FolderCatalog* catalog)
    : mostFiles_(mostFiles), catalog_(catalog) {}
WriteGroup::~WriteGroup() = default;

bool WriteGroup::Any() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return !files_.empty();
}

bool WriteGroup::Full() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return files_.size() >= mostFiles_;
}

const std::vector<WriteGroup::Failure>& WriteGroup::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
    return failures_;
}

void WriteGroup::Discard() {
    const std::lock_guard<std::mutex> lock(mutex_);
    files_.clear();
}

void WriteGroup::Keep(std::shared_ptr<void> held) {
    const std::lock_guard<std::mutex> lock(mutex_);
    kept_.push_back(std::move(held));
}

void WriteGroup::NoteMadeFolder(std::filesystem::path folder) {
    const std::lock_guard<std::mutex> lock(mutex_);
    madeFolder_ = std::move(folder);
}

void WriteGroup::Add(File file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    files_.push_back(std::move(file));
}

void WriteGroup::Finish(std::vector<Failure> failures) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failures_ = std::move(failures);
        files_.clear();
        kept_.clear();
        done_ = true;
    }
    finished_.notify_all();
}

WriteBatch::WriteBatch(std::size_t mostFiles, std::chrono::milliseconds gather)
    : mostFiles_(mostFiles != 0 ? mostFiles : BatchFilesTheLimitAllows()),
      catalog_(std::make_unique<FolderCatalog>()),
      gather_(gather) {
    GrowDescriptorTable(4 * mostFiles_ + kSpareDescriptors);
    try {
        namer_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: each group is named as it is handed over.
    }
}

WriteBatch::~WriteBatch() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (namer_.joinable()) namer_.join();
}

std::shared_ptr<WriteGroup> WriteBatch::NewGroup() const {
    // A quarter of a batch: a few documents of many pictures still share one.
    return std::make_shared<WriteGroup>(std::max<std::size_t>(mostFiles_ / 4, 1), catalog_.get());
}

bool WriteBatch::Lacks(const std::filesystem::path& file) const {
    const std::shared_ptr<const FileDescriptor> folder = catalog_->Opened(file.parent_path());
    return folder && catalog_->LacksName(folder->Get(), file.filename());
}

void WriteBatch::Submit(std::shared_ptr<WriteGroup> group) {
    if (!namer_.joinable()) {
        Groups alone = {std::move(group)};
        Name(alone);
        return;
    }
    const std::size_t files = group->files_.size();
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return submittedFiles_ < mostFiles_ || submitted_.empty(); });
    lastSubmit_ = Clock::now();
    submitted_.push_back(std::move(group));
    submittedFiles_ += files;
    changed_.notify_all();
}

void WriteBatch::Flush() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        flushAsked_ = true;
    }
    changed_.notify_all();
}

void WriteBatch::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto due = [this] {
        return ending_ || flushAsked_ || submittedFiles_ >= mostFiles_ ||
               (!submitted_.empty() && Clock::now() - lastSubmit_ >= gather_);
    };
    for (;;) {
        if (gather_.count() == 0) {
            changed_.wait(lock, [this] { return ending_ || !submitted_.empty(); });
        } else if (!due()) {
            changed_.wait_for(lock, gather_, due);
            continue;
        }
        if (submitted_.empty()) {
            if (ending_) return;
            flushAsked_ = false;
            continue;
        }
        Groups batch = std::exchange(submitted_, {});
        submittedFiles_ = 0;
        flushAsked_ = false;
        lock.unlock();
        room_.notify_all();
        Name(batch);
        lock.lock();
    }
}

void WriteBatch::Name(Groups& groups) {
    std::vector<BatchFile> files;
    for (const auto& group : groups) {
        for (WriteGroup::File& file : group->files_)
            files.emplace_back(group.get(), &file);
    }
    Failures failures;
    SyncData(files, failures);
    // The pictures first, their folders synced, then the pages that show them.
    std::map<WriteGroup*, bool> pageFailed;
    for (const WriteGroup::Order order : {WriteGroup::Order::First, WriteGroup::Order::Last}) {
        std::vector<BatchFile> named;
        for (const BatchFile& file : files) {
            if (file.second->order == order && file.second->temporary) named.push_back(file);
        }
        for (const auto& [file, error] : GiveNames(named)) {
            Fail(failures, file, error);
            if (order == WriteGroup::Order::Last) pageFailed[file.first] = true;
        }
        Folders folders;
        for (const BatchFile& file : named) {
            if (!file.second->temporary) {  // named, not failed
                folders.emplace(std::pair{file.second->device, file.second->inode},
                                file.second->folder->Get());
            }
        }
        SyncFolders(folders);
    }
    // A page that cannot take its name takes back the pictures that had none before.
    for (const auto& [group, failed] : pageFailed) {
        for (WriteGroup::File& file : group->files_) {
            if (file.order == WriteGroup::Order::First && file.madeNew) {
                ::unlinkat(file.folder->Get(), file.name.c_str(), 0);
            }
        }
        if (!group->madeFolder_.empty()) ::rmdir(group->madeFolder_.c_str());
    }
    for (const auto& group : groups)
        group->Finish(std::move(failures[group.get()]));
}

}  // namespace sapwick
