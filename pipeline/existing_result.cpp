#include "sapwick/pipeline/existing_result.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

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

namespace {

// The pictures a text shows from its own folder, named relative to that folder.
std::vector<PictureReference> PicturesShown(std::string_view text) {
    return PointReferencesAt(text, "", DocumentCharset(text)).pictures;
}

struct Looked {
    ExistingResult state = ExistingResult::None;
    std::vector<PictureReference> missing;  // Incomplete: the pictures that are not there
};

Looked Look(const std::filesystem::path& resultPath) {
    Looked looked;
    if (!IsRegularFile(resultPath)) return looked;
    const BytesRead read = ReadFileBytes(resultPath);
    // A result that cannot be read is no reason to keep it: writing it again says what is wrong.
    if (read.error) return looked;
    if (!LooksLikeOwnResult(read.bytes)) {
        looked.state = ExistingResult::Foreign;
        return looked;
    }
    const std::filesystem::path folder = resultPath.parent_path();
    for (PictureReference& picture : PicturesShown(read.bytes)) {
        if (!IsRegularFile(folder / picture.folderPart / picture.imageName)) {
            looked.missing.push_back(std::move(picture));
        }
    }
    looked.state = looked.missing.empty() ? ExistingResult::Complete : ExistingResult::Incomplete;
    return looked;
}

// True when the document has none of the missing pictures itself: its result can have none.
bool DocumentLacksThemToo(const std::filesystem::path& document,
                          const std::vector<PictureReference>& missing) {
    const BytesRead read = ReadFileBytes(document);
    if (read.error) return false;
    const std::filesystem::path folder = document.parent_path();
    const std::vector<PictureReference> shown = PicturesShown(read.bytes);
    return std::none_of(shown.begin(), shown.end(), [&](const PictureReference& picture) {
        const bool wanted =
            std::any_of(missing.begin(), missing.end(), [&](const PictureReference& lacking) {
                return lacking.imageName == picture.imageName;
            });
        return wanted && IsRegularFile(folder / picture.folderPart / picture.imageName);
    });
}

}  // namespace

ExistingResult LookAtResult(const std::filesystem::path& resultPath) {
    return Look(resultPath).state;
}

bool ResultIsUpToDate(const std::filesystem::path& document,
                      const std::filesystem::path& resultPath) {
    struct stat source {};
    struct stat result {};
    if (::stat(document.c_str(), &source) != 0 || ::stat(resultPath.c_str(), &result) != 0) {
        return false;
    }
    // The times first: a result older than its document is made again without being read.
    if (!Newer(result.st_mtim, source.st_mtim)) return false;
    const Looked looked = Look(resultPath);
    return looked.state == ExistingResult::Complete ||
           (looked.state == ExistingResult::Incomplete &&
            DocumentLacksThemToo(document, looked.missing));
}

}  // namespace sapwick
