#include "batch_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "document_tree.h"
#include "name_list.h"
#include "sapwick/pipeline/save_with_images.h"

namespace sapwick::cli {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr FileIdentity kNoIdentity{0, 0};

// The identity of a regular file that is there, else kNoIdentity.
FileIdentity IdentityOf(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return kNoIdentity;
    return {status.st_dev, status.st_ino};
}

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Builds the plan from the FILEs and the list, expanding folders with -r.
class Planner {
  public:
    Planner(const Options& options, BatchPlan& plan, std::vector<FileIdentity>& identities,
            PlanResult& result)
        : options_(options), plan_(plan), identities_(identities), result_(result) {
        struct stat status {};
        if (options.target == Target::Batch && options.batchMode == BatchMode::OtherFolder &&
            ::stat(options.outputFolder.c_str(), &status) == 0) {
            excluded_.folder = FileIdentity{status.st_dev, status.st_ino};
        }
        if (options.target == Target::Batch && options.batchMode == BatchMode::PrefixOpt) {
            excluded_.resultPrefix = kResultPrefix;
        }
    }

    bool Failed() const { return !result_.error.empty(); }

    // One FILE: a name of the command line (standard input for "-") or of the list.
    void Take(std::string_view name) {
        if (Failed()) return;
        if (name == "-") {
            Add(name, 0);
            return;
        }
        path_.assign(name);
        struct stat status {};
        const bool there = ::stat(path_.c_str(), &status) == 0;
        if (!there || !S_ISDIR(status.st_mode)) {
            if (Add(name, 0) && there) Identify(status);
            return;
        }
        if (!options_.recursive) {
            if (Add(name, 0)) plan_.Last().refusal = Refusal::Folder;
            return;
        }
        if (options_.target != Target::Batch) {
            result_.error = path_ +
                            " is a folder: with -r it needs one of --replace, --prefix and "
                            "--out-dir";
            result_.usageError = true;
            return;
        }
        TakeTree(std::string(name));
    }

  private:
    void TakeTree(const std::string& folder) {
        const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
        const auto treeLength = static_cast<std::uint32_t>(prefix.size());
        const std::size_t before = plan_.Size();
        TreeCallbacks callbacks;
        callbacks.document = [&](std::string_view relative) {
            AddFile(prefix + std::string(relative), treeLength);
        };
        callbacks.unreadable = [&](std::string_view relative, int error) {
            if (!Add(relative.empty() ? folder : prefix + std::string(relative), 0)) return;
            plan_.Last().refusal = Refusal::FolderUnreadable;
            plan_.Last().other = static_cast<std::uint32_t>(error);
        };
        WalkDocumentTree(folder, excluded_, callbacks);
        if (plan_.Size() == before) {
            result_.warnings.push_back(folder + ": no .htm or .html document under it");
        }
    }

    void AddFile(std::string_view name, std::uint32_t treeLength) {
        if (!Add(name, treeLength)) return;
        struct stat status {};
        if (::stat(plan_.Last().name, &status) == 0) Identify(status);
    }

    // The last document is a file with status: a regular one has an identity and a size.
    void Identify(const struct stat& status) {
        if (!S_ISREG(status.st_mode)) return;
        identities_.back() = FileIdentity{status.st_dev, status.st_ino};
        plan_.Last().bytes = static_cast<std::uint64_t>(status.st_size);
    }

    bool Add(std::string_view name, std::uint32_t treeLength) {
        if (Failed()) return false;
        if (plan_.Size() >= std::numeric_limits<std::uint32_t>::max()) {
            result_.error = "more FILEs than one run can take";
            return false;
        }
        plan_.Add(name, treeLength);
        identities_.push_back(kNoIdentity);
        return true;
    }

    const Options& options_;
    BatchPlan& plan_;
    std::vector<FileIdentity>& identities_;
    PlanResult& result_;
    TreeExclusions excluded_;  // what the run writes into the tree is not walked
    std::string path_;         // the name being taken, NUL-terminated for the system
};

// The checks of a batch, over the identities the plan found.
class BatchChecks {
  public:
    BatchChecks(BatchPlan& plan, const Options& options, std::vector<FileIdentity>& identities)
        : plan_(plan), options_(options), identities_(identities) {}

    void Run() {
        RefuseRepeatedFiles();
        RefuseResultsOverInputs();
        if (options_.batchMode == BatchMode::OtherFolder) RefuseSharedPictureFolders();
    }

  private:
    bool Known(std::size_t i) const { return identities_[i] != kNoIdentity; }
    bool IsRepeat(std::size_t i) const { return plan_.Document(i).refusal == Refusal::Repeated; }

    void RefuseRepeatedFiles() {
        for (std::uint32_t i = 0; i < plan_.Size(); ++i) {
            if (Known(i)) byIdentity_.push_back(i);
        }
        std::sort(byIdentity_.begin(), byIdentity_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return std::pair(identities_[a], a) < std::pair(identities_[b], b);
        });
        for (std::size_t k = 1; k < byIdentity_.size(); ++k) {
            const std::uint32_t first = *FirstWith(identities_[byIdentity_[k]]);
            if (first != byIdentity_[k]) Refuse(byIdentity_[k], Refusal::Repeated, first);
        }
    }

    // Where the file with identity is first given.
    std::optional<std::uint32_t> FirstWith(const FileIdentity& identity) const {
        const auto found = std::lower_bound(
            byIdentity_.begin(), byIdentity_.end(), identity,
            [&](std::uint32_t i, const FileIdentity& id) { return identities_[i] < id; });
        if (found == byIdentity_.end() || identities_[*found] != identity) return std::nullopt;
        return *found;
    }

    void RefuseResultsOverInputs() {
        for (std::uint32_t i = 0; i < plan_.Size(); ++i) {
            if (plan_.Document(i).refusal != Refusal::None) continue;
            const FileIdentity target = IdentityOf(plan_.ResultPath(i).c_str());
            if (target == kNoIdentity) continue;
            const std::optional<std::uint32_t> input = FirstWith(target);
            if (!input) continue;
            if (*input != i) {
                Refuse(i, Refusal::OverwritesOther, *input);
            } else if (options_.batchMode != BatchMode::ReplaceOriginal) {
                Refuse(i, Refusal::ReplacesItself, i);
            }
        }
    }

    void RefuseSharedPictureFolders() {
        // Documents whose keys share a hash are compared by their keys: few, but for real
        // conflicts.
        std::vector<std::pair<std::size_t, std::uint32_t>> byHash;
        for (std::uint32_t i = 0; i < plan_.Size(); ++i) {
            // Files that are not there fail when they are read; a repeat is refused already.
            if (!Known(i) || IsRepeat(i)) continue;
            byHash.emplace_back(std::hash<std::string>()(plan_.PictureFolderKey(i)), i);
        }
        std::sort(byHash.begin(), byHash.end());
        for (std::size_t k = 0; k < byHash.size();) {
            std::size_t end = k + 1;
            while (end < byHash.size() && byHash[end].first == byHash[k].first)
                ++end;
            if (end - k > 1) RefuseSameKeys(byHash, k, end);
            k = end;
        }
    }

    void RefuseSameKeys(const std::vector<std::pair<std::size_t, std::uint32_t>>& byHash,
                        std::size_t from, std::size_t to) {
        std::vector<std::pair<std::string, std::uint32_t>> keyed;
        for (std::size_t k = from; k < to; ++k)
            keyed.emplace_back(plan_.PictureFolderKey(byHash[k].second), byHash[k].second);
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = 0; k < keyed.size();) {
            std::size_t end = k + 1;
            while (end < keyed.size() && keyed[end].first == keyed[k].first)
                ++end;
            for (std::size_t m = k; end - k > 1 && m < end; ++m)
                Refuse(keyed[m].second, Refusal::SharesPictureFolder,
                       keyed[m == k ? k + 1 : k].second);
            k = end;
        }
    }

    void Refuse(std::uint32_t i, Refusal refusal, std::uint32_t other) {
        PlannedDocument& document = plan_.At(i);
        if (document.refusal != Refusal::None) return;
        document.refusal = refusal;
        document.other = other;
    }

    BatchPlan& plan_;
    const Options& options_;
    const std::vector<FileIdentity>& identities_;
    std::vector<std::uint32_t> byIdentity_;  // the documents that are files, by identity
};

}  // namespace

void BatchPlan::Add(std::string_view name, std::uint32_t treeLength) {
    const std::size_t needed = name.size() + 1;
    char* place = nullptr;
    if (needed > kChunk / 4) {
        // A long name gets a chunk of its own, so that no chunk is left mostly empty.
        chunks_.insert(chunks_.begin(), std::make_unique<char[]>(needed));
        place = chunks_.front().get();
    } else {
        if (chunkLeft_ < needed) {
            chunks_.push_back(std::make_unique<char[]>(kChunk));
            chunkLeft_ = kChunk;
        }
        place = chunks_.back().get() + (kChunk - chunkLeft_);
        chunkLeft_ -= needed;
    }
    std::memcpy(place, name.data(), name.size());
    place[name.size()] = '\0';
    PlannedDocument document;
    document.name = place;
    document.nameLength = static_cast<std::uint32_t>(name.size());
    document.treeLength = treeLength;
    documents_.push_back(document);
}

std::uint64_t BatchPlan::TotalBytes() const {
    std::uint64_t total = 0;
    for (const PlannedDocument& document : documents_)
        total += document.bytes;
    return total;
}

std::string_view BatchPlan::MirroredFolder(std::size_t i) const {
    const std::string_view name = Name(i);
    const std::size_t tree = documents_[i].treeLength;
    const std::size_t slash = name.rfind('/');
    if (tree == 0 || slash == std::string_view::npos || slash < tree) return {};
    return name.substr(tree, slash - tree);
}

std::filesystem::path BatchPlan::ResultPath(std::size_t i) const {
    const std::filesystem::path path(Name(i));
    switch (options_.target) {
        case Target::StandardOutput:
            return {};
        case Target::OutputFile:
            return options_.output;
        case Target::Batch:
            break;
    }
    return BatchResultPath(options_.batchMode, path.parent_path(),
                           options_.outputFolder / MirroredFolder(i), path.filename().string());
}

// What the pictures of a document stored in another folder are kept under: the folder named after
// its stem, or, for a name without one (its pictures stay where they are), the name; below the
// folder its place in a tree is mirrored to.
std::string BatchPlan::PictureFolderKey(std::size_t i) const {
    const std::string name(FileName(Name(i)));
    const std::string stem = PictureFolderName(name);
    const std::string_view mirrored = MirroredFolder(i);
    const std::string key = stem.empty() ? name : stem;
    return mirrored.empty() ? key : std::string(mirrored) + "/" + key;
}

std::string BatchPlan::RefusalText(std::size_t i) const {
    const PlannedDocument& document = documents_[i];
    const std::string other =
        document.other < documents_.size() ? std::string(Name(document.other)) : std::string();
    switch (document.refusal) {
        case Refusal::None:
            break;
        case Refusal::Repeated:
            return "given more than once (the same file as " + other + ")";
        case Refusal::OverwritesOther:
            return "its result " + ResultPath(i).string() + " would overwrite " + other +
                   ", another FILE of this batch";
        case Refusal::ReplacesItself:
            return "its result " + ResultPath(i).string() +
                   " would replace the document itself (use --replace for that)";
        case Refusal::OutputIsItself:
            return "-o would replace the document itself (use --replace)";
        case Refusal::SharesPictureFolder:
            return "conflicts with " + other + ": both would put their pictures into " +
                   (options_.outputFolder / PictureFolderKey(i)).string() + " (neither is written)";
        case Refusal::Folder:
            return "is a folder (with -r it stands for the documents under it)";
        case Refusal::FolderUnreadable:
            return "folder cannot be read (" +
                   std::string(std::strerror(static_cast<int>(document.other))) + ")";
    }
    return {};
}

DocumentTask BatchPlan::Task(std::size_t i) const {
    DocumentTask task;
    task.file = Name(i);
    task.refusal = RefusalText(i);
    task.refusedUnreadable = documents_[i].refusal == Refusal::Folder ||
                             documents_[i].refusal == Refusal::FolderUnreadable;
    if (task.file == "-") {
        task.source = DocumentSource::StandardInput();
        return task;
    }
    const std::filesystem::path path(task.file);
    task.source = DocumentSource::File(path.parent_path(), path.filename().string());
    if (options_.target == Target::Batch && options_.batchMode == BatchMode::OtherFolder) {
        task.outputFolder = options_.outputFolder / MirroredFolder(i);
    }
    return task;
}

PlanResult PlanDocuments(const Options& options) {
    PlanResult result;
    auto plan = std::make_unique<BatchPlan>(options);
    std::vector<FileIdentity> identities;  // of each document, while the plan is checked
    Planner planner(options, *plan, identities, result);
    for (const std::string& file : options.files)
        planner.Take(file);
    if (!options.filesFrom.empty()) {
        const std::optional<std::string> failure =
            ReadNameList(options.filesFrom, options.nullSeparated, [&](std::string_view name) {
                // In a list "-" is a file of that name, never standard input.
                planner.Take(name == "-" ? std::string_view("./-") : name);
            });
        if (failure && !planner.Failed()) {
            const std::string list =
                options.filesFrom == "-" ? "standard input" : options.filesFrom;
            result.error = "--files-from " + list + " cannot be read (" + *failure + ")";
        }
    }
    if (planner.Failed()) return result;
    if (options.target == Target::Batch) BatchChecks(*plan, options, identities).Run();
    if (options.target == Target::OutputFile && plan->Size() == 1 && plan->Name(0) != "-") {
        const FileIdentity input = identities.front();
        if (input != kNoIdentity && input == IdentityOf(options.output.c_str())) {
            plan->At(0).refusal = Refusal::OutputIsItself;
        }
    }
    result.plan = std::move(plan);
    return result;
}

}  // namespace sapwick::cli
