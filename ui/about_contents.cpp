/*
 * Turns an address relative to the project folder into a file URL.
 */
#include "about_contents.h"

namespace sapwick::about {

QUrl LinkTarget(const QString& address) {
    return QUrl::fromLocalFile(QStringLiteral(SAPWICK_PROJECT_DIR "/") + address);
}

}  // namespace sapwick::about
