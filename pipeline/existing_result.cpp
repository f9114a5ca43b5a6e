#include "sapwick/pipeline/existing_result.h"

#include <sys/stat.h>

#include <algorithm>

#include "picture_references.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/pipeline/document_checks.h"

namespace sapwick {

namespace {

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool Newer(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

ExistingResult LookAtResult(const std::filesystem::path& resultPath) {
    if (!IsRegularFile(resultPath)) return ExistingResult::None;
    const BytesRead read = ReadFileBytes(resultPath);
    // A result that cannot be read is no reason to keep it: writing it again says what is wrong.
    if (read.error) return ExistingResult::None;
    if (!LooksLikeOwnResult(read.bytes)) return ExistingResult::Foreign;
    // Its pictures are named relative to its folder, as it points at them.
    const PointedReferences pictures =
        PointReferencesAt(read.bytes, "", DocumentCharset(read.bytes));
    const std::filesystem::path folder = resultPath.parent_path();
    const bool complete = std::all_of(
        pictures.pictures.begin(), pictures.pictures.end(), [&](const PictureReference& picture) {
            return IsRegularFile(folder / picture.folderPart / picture.imageName);
        });
    return complete ? ExistingResult::Complete : ExistingResult::Incomplete;
}

bool ResultIsUpToDate(const std::filesystem::path& document,
                      const std::filesystem::path& resultPath) {
    struct stat source {};
    struct stat result {};
    if (::stat(document.c_str(), &source) != 0 || ::stat(resultPath.c_str(), &result) != 0) {
        return false;
    }
    // The times first: a result older than its document is made again without being read.
    return Newer(result.st_mtim, source.st_mtim) &&
           LookAtResult(resultPath) == ExistingResult::Complete;
}

}  // namespace sapwick
