/*
 * Sets the application-wide name, desktop entry and icon; the QApplication must exist first,
 * because loading icons needs it.
 */
#include "program_identity.h"

#include <QApplication>

namespace sapwick {

void IdentifyProgram() {
    QApplication::setApplicationName(QStringLiteral("Sapwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sapwick"));
    QApplication::setWindowIcon(ProgramIcon());
}

QIcon ProgramIcon() {
    return QIcon::fromTheme(QStringLiteral("sapwick"), QIcon(QStringLiteral(":/sapwick.svg")));
}

}  // namespace sapwick
