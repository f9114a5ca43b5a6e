#include "batch_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "document_tree.h"
#include "name_list.h"
#include "sapwick/files/memory_limit.h"
#include "sapwick/pipeline/batch_rules.h"
#include "sapwick/pipeline/save_with_images.h"
#include "shell_quoted.h"

namespace sapwick::cli {

namespace {

// Size of a shared chunk of names, 1 MiB. BatchPlan::Add also derives from it what counts as a
// long name.
constexpr std::size_t kChunk = std::size_t{1} << 20;
// Stands for standard input, missing files, folders and special files. The checks leave such
// entries out, since two of them would compare equal and pass for the same file.
constexpr FileIdentity kNoIdentity{0, 0};

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Builds the plan from the FILEs and the list, expanding folders with -r.
class Planner {
  public:
    Planner(const Options& options, BatchPlan& plan, std::vector<FileIdentity>& identities,
            PlanResult& result, std::uint64_t memoryLimit,
            const std::function<bool()>& stopRequested)
        : options_(options),
          plan_(plan),
          identities_(identities),
          result_(result),
          memoryLimit_(memoryLimit),
          stopRequested_(stopRequested) {
        struct stat status {};
        if (options.target == Target::Batch && options.batchMode == BatchMode::OtherFolder &&
            ::stat(options.outputFolder.c_str(), &status) == 0) {
            excluded_.folder = FileIdentity{status.st_dev, status.st_ino};
        }
        if (options.target == Target::Batch && options.batchMode == BatchMode::PrefixOpt) {
            excluded_.resultPrefix = kResultPrefix;
        }
        excluded_.patterns = options.excludes;
    }

    bool Failed() const { return !result_.error.empty() || result_.stopped; }

    // True once a stop was asked for: no more names are taken.
    bool StopIfAsked() {
        if (!Failed() && stopRequested_ && stopRequested_()) {
            result_.stopped = true;
            result_.documents = plan_.Size();
        }
        return result_.stopped;
    }

    // The plan holds more than a run may give it: the run does not start.
    void FailForMemory() {
        result_.error = "more FILEs than memory holds: the first " + std::to_string(plan_.Size()) +
                        " names would take more than " + std::to_string(memoryLimit_) +
                        " bytes, a third of what this run may use";
    }

    // One FILE: a name of the command line (standard input for "-") or of the list. False once
    // no more are taken.
    bool Take(std::string_view name) {
        StopIfAsked();
        if (Failed()) return false;
        TakeName(name);
        return !Failed();
    }

  private:
    void TakeName(std::string_view name) {
        if (name == "-") {
            // Standard input may be the very file -o names (-o x.htm - < x.htm).
            struct stat status {};
            if (Add(name, 0) && ::fstat(STDIN_FILENO, &status) == 0) Identify(status);
            return;
        }
        if (const std::string* pattern = ExcludingPattern(options_.excludes, name)) {
            LeaveOut(std::string(name), "--exclude " + *pattern);
            return;
        }
        if (options_.parents && !StaysBelow(name)) {
            if (Add(name, 0)) plan_.Last().refusal = Refusal::OutsideCurrentFolder;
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
            result_.error = ShellQuoted(path_) +
                            " is a folder: with -r it needs one of --replace, --prefix and "
                            "--out-dir";
            result_.usageError = true;
            return;
        }
        TakeTree(std::string(name));
    }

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
        if (options_.dryRun) {
            callbacks.leftOut = [&](std::string_view relative, std::string_view why) {
                LeaveOut(prefix + std::string(relative), why);
            };
        }
        if (options_.copyOther) {
            callbacks.otherFile = [&](std::string_view relative) {
                if (AddFile(prefix + std::string(relative), treeLength))
                    plan_.Last().otherFile = true;
            };
        }
        WalkDocumentTree(folder, excluded_, callbacks);
        if (plan_.Size() == before) {
            result_.warnings.push_back(ShellQuoted(folder) +
                                       ": no .htm or .html document under it");
        }
    }

    bool AddFile(std::string_view name, std::uint32_t treeLength) {
        if (!Add(name, treeLength)) return false;
        struct stat status {};
        if (::stat(plan_.Last().name, &status) == 0) Identify(status);
        return true;
    }

    void LeaveOut(const std::string& path, std::string_view why) {
        if (options_.dryRun) {
            result_.leftOut.emplace_back(
                plan_.Size(), ShellQuoted(path) + ": left out (" + std::string(why) + ")");
        }
    }

    // A relative path that never climbs above where it starts: its folders can be kept below
    // the output folder.
    static bool StaysBelow(std::string_view name) {
        const std::filesystem::path path(name);
        if (path.is_absolute()) return false;
        return std::none_of(path.begin(), path.end(),
                            [](const std::filesystem::path& step) { return step == ".."; });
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
        const std::size_t records = identities_.capacity();
        const std::size_t growth =
            identities_.size() == records ? 2 * std::max<std::size_t>(records, 1) : 0;
        if (plan_.MemoryWith(name.size()) + (records + growth) * sizeof(FileIdentity) >
            memoryLimit_) {
            FailForMemory();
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
    const std::uint64_t memoryLimit_;  // for the plan's names and records
    const std::function<bool()>& stopRequested_;
    TreeExclusions excluded_;  // what the run writes into the tree is not walked
    std::string path_;         // the name being taken, NUL-terminated for the system
};

// The plan as the batch rules see it.
class PlanDocuments final : public BatchDocuments {
  public:
    PlanDocuments(const BatchPlan& plan, const std::vector<FileIdentity>& identities)
        : plan_(plan), identities_(identities) {}

    std::size_t Size() const override { return plan_.Size(); }
    std::optional<FileIdentity> Identity(std::size_t i) const override {
        if (identities_[i] == kNoIdentity) return std::nullopt;
        return identities_[i];
    }
    std::filesystem::path ResultPath(std::size_t i) const override { return plan_.ResultPath(i); }
    bool Refused(std::size_t i) const override {
        // An other file is copied as it is, by rules of its own.
        return plan_.Document(i).refusal != Refusal::None || plan_.Document(i).otherFile;
    }

  private:
    const BatchPlan& plan_;
    const std::vector<FileIdentity>& identities_;
};

// The refusals of the batch rules in the plan; a result that would replace its document is the
// -o one with an output file.
void ApplyBatchRules(BatchPlan& plan, const std::vector<FileIdentity>& identities,
                     const BatchRules& rules, bool outputFile) {
    const std::vector<BatchRuling> rulings = CheckBatch(PlanDocuments(plan, identities), rules);
    for (std::size_t i = 0; i < rulings.size(); ++i) {
        if (rulings[i].refusal == BatchRefusal::None) continue;
        PlannedDocument& document = plan.At(i);
        document.other = rulings[i].other;
        switch (rulings[i].refusal) {
            case BatchRefusal::None:
                break;
            case BatchRefusal::Repeated:
                document.refusal = Refusal::Repeated;
                break;
            case BatchRefusal::OverwritesOther:
                document.refusal = Refusal::OverwritesOther;
                break;
            case BatchRefusal::ReplacesItself:
                document.refusal = outputFile ? Refusal::OutputIsItself : Refusal::ReplacesItself;
                break;
            case BatchRefusal::SharesPictureFolder:
                document.refusal = Refusal::SharesPictureFolder;
                break;
        }
    }
}

}  // namespace

void BatchPlan::Add(std::string_view name, std::uint32_t treeLength) {
    const std::size_t needed = name.size() + 1;
    char* place = nullptr;
    if (needed > kChunk / 4) {
        // A long name gets a chunk of its own, so that no chunk is left mostly empty.
        chunks_.insert(chunks_.begin(), std::make_unique_for_overwrite<char[]>(needed));
        chunkBytes_ += needed;
        place = chunks_.front().get();
    } else {
        if (chunkLeft_ < needed) {
            // Not cleared: only the bytes of names are ever read, and a page never written is
            // never taken from the system.
            chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunk));
            chunkBytes_ += kChunk;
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

std::uint64_t BatchPlan::MemoryWith(std::size_t length) const {
    // A full vector grows to twice its size while the old one is still held.
    const std::size_t records = documents_.capacity();
    const std::size_t growth =
        documents_.size() == records ? 2 * std::max<std::size_t>(records, 1) : 0;
    return chunkBytes_ + (records + growth) * sizeof(PlannedDocument) +
           (length + 1 > chunkLeft_ ? std::max<std::size_t>(length + 1, kChunk) : 0);
}

// Refused documents count too; those whose size is not known add 0.
std::uint64_t BatchPlan::TotalBytes() const {
    std::uint64_t total = 0;
    for (const PlannedDocument& document : documents_)
        total += document.bytes;
    return total;
}

std::string_view BatchPlan::MirroredFolder(std::size_t i) const {
    const std::string_view name = Name(i);
    if (options_.parents) {
        // The folder as given, without the "./" it may start with.
        const std::size_t slash = name.rfind('/');
        std::string_view folder =
            slash == std::string_view::npos ? name.substr(0, 0) : name.substr(0, slash);
        while (folder.starts_with("./"))
            folder.remove_prefix(2);
        return folder == "." ? std::string_view() : folder;
    }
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
        document.other < documents_.size() ? ShellQuoted(Name(document.other)) : std::string();
    switch (document.refusal) {
        case Refusal::None:
            break;
        case Refusal::Repeated:
            return "given more than once (the same file as " + other + ")";
        case Refusal::OverwritesOther:
            return "its result " + ShellQuotedPath(ResultPath(i)) + " would overwrite " + other +
                   ", another FILE of this batch";
        case Refusal::ReplacesItself:
            return "its result " + ShellQuotedPath(ResultPath(i)) +
                   " would replace the document itself (use --replace for that)";
        case Refusal::OutputIsItself:
            return "-o would replace the document itself (use --replace)";
        case Refusal::SharesPictureFolder:
            return "conflicts with " + other + ": both would put their pictures into " +
                   ShellQuotedPath(options_.outputFolder / PictureFolderKey(i)) +
                   " (neither is written)";
        case Refusal::Folder:
            return "is a folder (with -r it stands for the documents under it)";
        case Refusal::FolderUnreadable:
            return "folder cannot be read (" +
                   std::string(std::strerror(static_cast<int>(document.other))) + ")";
        case Refusal::OutsideCurrentFolder:
            return "with --parents a FILE must lie below the current folder";
    }
    return {};
}

DocumentTask BatchPlan::Task(std::size_t i) const {
    DocumentTask task;
    task.file = Name(i);
    task.refusal = RefusalText(i);
    if (task.file == "-") {
        task.source = DocumentSource::StandardInput();
        return task;
    }
    const std::filesystem::path path(task.file);
    task.source = DocumentSource::File(path.parent_path(), path.filename().string());
    if (documents_[i].otherFile) {
        task.otherFile = true;
        task.copyTarget = options_.outputFolder / MirroredFolder(i) / path.filename();
        return task;
    }
    if (options_.target == Target::Batch && options_.batchMode == BatchMode::OtherFolder) {
        task.outputFolder = options_.outputFolder / MirroredFolder(i);
    }
    return task;
}

PlanResult PlanDocuments(const Options& options, const std::function<bool()>& stopRequested) {
    PlanResult result;
    auto plan = std::make_unique<BatchPlan>(options);
    std::vector<FileIdentity> identities;  // of each document, while the plan is checked
    const std::uint64_t memoryLimit = DocumentSizeLimit();
    Planner planner(options, *plan, identities, result, memoryLimit, stopRequested);
    try {
        for (const std::string& file : options.files)
            planner.Take(file);
        if (!options.filesFrom.empty() && !planner.Failed()) {
            NameListOptions list;
            list.nullSeparated = options.nullSeparated;
            list.longestName = memoryLimit;
            list.stopRequested = stopRequested;
            const std::optional<std::string> failure =
                ReadNameList(options.filesFrom, list, [&](std::string_view name) {
                    // In a list "-" is a file of that name, never standard input.
                    return planner.Take(name == "-" ? std::string_view("./-") : name);
                });
            if (failure && !planner.Failed()) {
                const std::string shown =
                    options.filesFrom == "-" ? "standard input" : ShellQuoted(options.filesFrom);
                result.error = "--files-from " + shown + " cannot be read (" + *failure + ")";
            }
            planner.StopIfAsked();  // asked while the list waited for more names
        }
        if (planner.Failed()) return result;
        // The report is written from the start of the run: over a document it would lose it.
        if (const std::optional<FileIdentity> report = RegularFileIdentity(options.reportFile);
            report &&
            std::find(identities.begin(), identities.end(), *report) != identities.end()) {
            result.error =
                "--report " + ShellQuotedPath(options.reportFile) + " is a FILE of this run";
            result.usageError = true;
            return result;
        }
        if (options.target == Target::Batch) {
            ApplyBatchRules(*plan, identities, RulesOf(options.batchMode), false);
        } else if (options.target == Target::OutputFile && plan->Size() == 1) {
            ApplyBatchRules(*plan, identities, BatchRules{}, true);
        }
    } catch (const std::bad_alloc&) {
        // What the limit does not foresee (the batch rules' own lists) ends the run the same way.
        std::vector<FileIdentity>().swap(identities);
        result.stopped = false;
        planner.FailForMemory();
        return result;
    }
    result.plan = std::move(plan);
    return result;
}

}  // namespace sapwick::cli
