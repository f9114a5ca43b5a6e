// Which of a list of files the window can open at once. Open takes .htm and .html files of one
// folder: one as a single document, several as a batch. Drops and the files the program is
// started with are sorted by the same rule.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QMimeData;

namespace sapwick {

enum class RefusalReason {
    NotFound,     // nothing by that name
    NotAPage,     // a folder, or a file whose name does not end in .htm or .html
    OtherFolder,  // a page, but not in the folder of the first page
    NotLocal,     // an address of something that is not a file of this computer
};

struct RefusedFile {
    QString path;  // as it was given
    RefusalReason reason;
};

struct FilesToOpen {
    // The absolute paths of the pages in the folder of the first page, in the order given, each
    // once.
    QStringList pages;
    std::vector<RefusedFile> refused;  // in the order given
};

FilesToOpen SortFilesToOpen(const QStringList& paths);

// The files of a drop, sorted as above; an address that is no local file is refused. Empty when
// the drop holds no addresses at all.
FilesToOpen DroppedFiles(const QMimeData& data);

// The files the window program was started with: its arguments once Qt has taken its own
// options (-platform, -style and the like) out of them.
QStringList FilesFromCommandLine();

}  // namespace sapwick
