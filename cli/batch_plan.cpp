#include "batch_plan.h"

#include <sys/stat.h>

#include <map>
#include <utility>

#include "save_with_images.h"

namespace sapwick::cli {

namespace {

// A file as the system knows it, whatever the path that names it.
using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path, std::uintmax_t* size) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (size) *size = static_cast<std::uintmax_t>(status.st_size);
    return FileIdentity{status.st_dev, status.st_ino};
}

DocumentTask TaskFor(const std::string& file, const Options& options) {
    DocumentTask task;
    task.file = file;
    if (file == "-") {
        task.source = DocumentSource::StandardInput();
        task.result = options.output;
        return task;
    }
    const std::filesystem::path path(file);
    task.source = DocumentSource::File(path.parent_path(), path.filename().string());
    if (options.target == Target::OutputFile) task.result = options.output;
    if (options.target == Target::Batch) {
        task.result = BatchResultPath(options.batchMode, task.source.folder, options.outputFolder,
                                      task.source.name);
    }
    return task;
}

// What the pictures of a document stored in another folder are kept under: the folder named
// after its stem, or, for a name without one (its pictures stay where they are), the name.
std::string PictureFolderKey(const DocumentTask& task) {
    const std::string stem = PictureFolderName(task.source.name);
    return stem.empty() ? task.source.name : stem;
}

class BatchChecks {
  public:
    BatchChecks(std::vector<DocumentTask>& tasks, const Options& options)
        : tasks_(tasks), options_(options), identities_(tasks.size()) {}

    void Run() {
        RefuseRepeatedFiles();
        RefuseResultsOverInputs();
        if (options_.batchMode == BatchMode::OtherFolder) RefuseSharedPictureFolders();
    }

  private:
    void RefuseRepeatedFiles() {
        for (std::size_t i = 0; i < tasks_.size(); ++i) {
            identities_[i] = IdentityOf(tasks_[i].file, &tasks_[i].bytes);
            if (!identities_[i]) continue;
            const auto [known, added] = inputs_.emplace(*identities_[i], i);
            if (!added) {
                Refuse(i, "given more than once (the same file as " + tasks_[known->second].file +
                              ")");
            }
        }
    }

    void RefuseResultsOverInputs() {
        for (std::size_t i = 0; i < tasks_.size(); ++i) {
            const std::optional<FileIdentity> target = IdentityOf(tasks_[i].result, nullptr);
            if (!target || IsRepeat(i)) continue;
            const auto input = inputs_.find(*target);
            if (input == inputs_.end()) continue;
            if (input->second != i) {
                Refuse(i, "its result " + tasks_[i].result.string() + " would overwrite " +
                              tasks_[input->second].file + ", another FILE of this batch");
            } else if (options_.batchMode != BatchMode::ReplaceOriginal) {
                Refuse(i, "its result " + tasks_[i].result.string() +
                              " would replace the document itself (use --replace for that)");
            }
        }
    }

    void RefuseSharedPictureFolders() {
        std::map<std::string, std::vector<std::size_t>> byFolder;
        for (std::size_t i = 0; i < tasks_.size(); ++i) {
            // Files that are not there fail when they are read; a repeat is refused already.
            if (!identities_[i] || IsRepeat(i)) continue;
            byFolder[PictureFolderKey(tasks_[i])].push_back(i);
        }
        for (const auto& [key, members] : byFolder) {
            if (members.size() < 2) continue;
            const std::string folder = (options_.outputFolder / key).string();
            for (const std::size_t i : members) {
                const std::size_t other = members[i == members.front() ? 1 : 0];
                Refuse(i, "conflicts with " + tasks_[other].file + ": both would put their " +
                              "pictures into " + folder + " (neither is written)");
            }
        }
    }

    // A later mention of a file given before.
    bool IsRepeat(std::size_t i) const {
        return identities_[i] && inputs_.at(*identities_[i]) != i;
    }

    void Refuse(std::size_t i, const std::string& reason) {
        if (tasks_[i].refusal.empty()) tasks_[i].refusal = reason;
    }

    std::vector<DocumentTask>& tasks_;
    const Options& options_;
    std::vector<std::optional<FileIdentity>> identities_;  // nullopt: not a file that is there
    std::map<FileIdentity, std::size_t> inputs_;  // each input file and where it is first given
};

// -o naming the FILE itself, by another path or through a link, would replace the original.
void RefuseOutputOverItself(DocumentTask& task) {
    if (task.file == "-") return;
    const std::optional<FileIdentity> input = IdentityOf(task.file, &task.bytes);
    if (input && input == IdentityOf(task.result, nullptr)) {
        task.refusal = "-o would replace the document itself (use --replace)";
    }
}

}  // namespace

std::vector<DocumentTask> PlanDocuments(const Options& options) {
    std::vector<DocumentTask> tasks;
    tasks.reserve(options.files.size());
    for (const std::string& file : options.files)
        tasks.push_back(TaskFor(file, options));
    if (options.target == Target::Batch) BatchChecks(tasks, options).Run();
    if (options.target == Target::OutputFile) RefuseOutputOverItself(tasks.front());
    return tasks;
}

}  // namespace sapwick::cli
