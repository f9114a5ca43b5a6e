// The window program: one main window in its start-up state, then the event loop until it is
// closed. No arguments are read; the settings file lives beside the executable.
#include <QApplication>
#include <QFile>

#include "main_window.h"
#include "qt_desktop.h"
#include "safe_write.h"
#include "start_up.h"

int main(int argc, char** argv) {
    sapwick::IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sapwick"));

    sapwick::QtDesktop desktop;
    const std::filesystem::path executableFolder =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    sapwick::MainWindow window(desktop, executableFolder);
    sapwick::StartUp(window);
    window.show();
    return application.exec();
}
