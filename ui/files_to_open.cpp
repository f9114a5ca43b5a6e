/*
 * Sorts paths into pages that can be opened together and refusals with a reason. Drops are first
 * split into local files and other addresses, and the local ones then go through the same sorting.
 */
#include "files_to_open.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace sapwick {

namespace {

// The case of the suffix does not matter: "A.HTM" is a page, while a folder named "a.html" is not.
bool IsPage(const QFileInfo& file) {
    const QString suffix = file.suffix().toLower();
    return file.isFile() && (suffix == QLatin1String("htm") || suffix == QLatin1String("html"));
}

}  // namespace

FilesToOpen SortFilesToOpen(const QStringList& paths) {
    FilesToOpen sorted;
    QString folder;
    // The first page accepted sets the folder. Given /a/1.htm, /b/2.htm, /a/1.htm and /a/3.html,
    // pages gets 1.htm and 3.html, 2.htm is refused as OtherFolder, and the repeated 1.htm is
    // passed over without a refusal.
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (!file.exists()) {
            sorted.refused.push_back({path, RefusalReason::NotFound});
        } else if (!IsPage(file)) {
            sorted.refused.push_back({path, RefusalReason::NotAPage});
        } else if (!sorted.pages.isEmpty() && file.absolutePath() != folder) {
            sorted.refused.push_back({path, RefusalReason::OtherFolder});
        } else if (!sorted.pages.contains(file.absoluteFilePath())) {
            // A page named twice would be optimized twice in the batch.
            folder = file.absolutePath();
            sorted.pages.push_back(file.absoluteFilePath());
        }
    }
    return sorted;
}

FilesToOpen DroppedFiles(const QMimeData& data) {
    QStringList paths;
    std::vector<RefusedFile> elsewhere;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile());
        } else {
            elsewhere.push_back({url.toDisplayString(), RefusalReason::NotLocal});
        }
    }
    FilesToOpen sorted = SortFilesToOpen(paths);
    sorted.refused.insert(sorted.refused.end(), elsewhere.begin(), elsewhere.end());
    return sorted;
}

QStringList FilesFromCommandLine() {
    // The first argument is the program itself.
    return QApplication::arguments().mid(1);
}

}  // namespace sapwick
