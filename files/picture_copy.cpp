#include "sapwick/files/picture_copy.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "sapwick/files/file_descriptor.h"
#include "sapwick/files/safe_write.h"

namespace sapwick {

namespace {

// The path with every link and "." or ".." step resolved, as the system finds the file.
std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path, int& error) {
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(path.empty() ? "." : path.c_str(), nullptr), &std::free);
    if (!real) {
        error = errno;
        return std::nullopt;
    }
    return std::filesystem::path(real.get());
}

// True when path lies below folder; both are real paths.
bool LiesBelow(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [folderStep, pathStep] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderStep == folder.end() && pathStep != path.end();
}

}  // namespace

namespace {

void NoteOnce(std::vector<FileProblem>& problems, const FileProblem& problem) {
    const bool known = std::any_of(problems.begin(), problems.end(),
                                   [&](const FileProblem& p) { return p.name == problem.name; });
    if (!known) problems.push_back(problem);
}

}  // namespace

void PictureProblems::Note(const PictureCopyResult& copy) {
    if (copy.outcome == PictureOutcome::Skipped) NoteOnce(skipped, copy.problem);
    if (copy.outcome == PictureOutcome::Failed) NoteOnce(notWritten, copy.problem);
}

void PictureProblems::NoteNotWritten(const FileProblem& problem) {
    NoteOnce(notWritten, problem);
}

bool StaysInsideFolder(const PictureReference& reference) {
    const std::filesystem::path& name = reference.imageName;
    if (name.empty() || name.has_parent_path() || name == "." || name == "..") return false;
    if (reference.folderPart.is_absolute() || reference.folderPart.has_root_path()) return false;
    for (const std::filesystem::path& step : reference.folderPart) {
        if (step == "..") return false;
    }
    return true;
}

PictureCopyResult CopyPicture(const std::filesystem::path& documentFolder,
                              const std::filesystem::path& source,
                              const std::filesystem::path& target) {
    const auto result = [&](PictureOutcome outcome, const std::filesystem::path& name,
                            std::string reason) {
        return PictureCopyResult{outcome, FileProblem{name.string(), std::move(reason)}};
    };
    int error = 0;
    // A picture that is not there stays silent, as the document itself would show it.
    const std::optional<std::filesystem::path> real = RealPath(source, error);
    if (!real && (error == ENOENT || error == ENOTDIR)) return {PictureOutcome::Missing, {}};
    if (!real) return result(PictureOutcome::Failed, source, std::strerror(error));
    const std::optional<std::filesystem::path> realFolder = RealPath(documentFolder, error);
    if (!realFolder) return result(PictureOutcome::Failed, documentFolder, std::strerror(error));
    // A link, or a linked folder, may lead anywhere: only where it really leads counts.
    if (!LiesBelow(*real, *realFolder)) {
        return result(PictureOutcome::Skipped, source, "it lies outside the document's folder");
    }
    // The real path has no link left at its end: one found there now was put in since.
    const OpenedFile opened = OpenRegularFile(*real, false);
    if (!opened.file.IsOpen()) {
        return result(opened.errorNumber == 0 || opened.errorNumber == ELOOP
                          ? PictureOutcome::Skipped
                          : PictureOutcome::Failed,
                      source, opened.reason);
    }
    FileWriter writer;
    std::string reason;
    if (!writer.Open(target, reason)) return result(PictureOutcome::Failed, target, reason);
    writer.CopyFrom(opened.file.Get());
    if (!writer.Commit(reason)) {
        return result(PictureOutcome::Failed, writer.SourceFailed() ? source : target, reason);
    }
    return {PictureOutcome::Copied, {}};
}

std::optional<FileProblem> CreatePictureFolder(const std::filesystem::path& folder) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) return FileProblem{folder.string(), code.message()};
    return std::nullopt;
}

}  // namespace sapwick
