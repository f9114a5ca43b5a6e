// The window program: one main window in its start-up state, then the event loop until it is
// closed. The settings file lives beside the executable. Files named on the command line (a
// desktop entry's "Open with") are opened as a drop of them would be; --help and --version are
// answered without a window.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <span>

#include "files_to_open.h"
#include "help_and_version.h"
#include "main_window.h"
#include "program_identity.h"
#include "qt_desktop.h"
#include "sapwick/files/safe_write.h"
#include "sapwick/workflow/interface_language.h"
#include "start_up.h"

int main(int argc, char** argv) {
    // Before QApplication, which aborts where it finds no display.
    if (const std::optional<int> status =
            sapwick::AnswerHelpOrVersion(std::span(argv + 1, argv + argc))) {
        return *status;
    }
    sapwick::IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    sapwick::IdentifyProgram();

    sapwick::QtDesktop desktop;
    const std::filesystem::path executableFolder =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    sapwick::MainWindow window(desktop, executableFolder, sapwick::SystemLanguage());
    sapwick::StartUp(window);
    window.show();
    // Once the loop runs, so that the window is up before any notice of the opening.
    const QStringList files = sapwick::FilesFromCommandLine();
    if (!files.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, files] { window.OpenFiles(files); });
    }
    return application.exec();
}
