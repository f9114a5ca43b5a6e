/*
 * Runs the program's modal dialogs and remembers the folder between them. Each chooser builds a
 * fresh QFileDialog, sets it up for its mode and gives it to RunFileDialog, which turns the
 * outcome into chosen paths or nullopt. The setup reads the shared lastFolder_ and language_;
 * RunFileDialog updates lastFolder_ after a cancel as well as after a choice. A batch's stop
 * request travels apart from the result, through a flag the caller owns.
 */
#include "qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "file_dialog_columns.h"

namespace sapwick {

namespace {

// The same dialog on every desktop, in the language of the interface (native dialogs bring
// their own texts), with the behaviour its tests check.
void UseQtDialog(QFileDialog& dialog, const QString& folder, InterfaceLanguage language) {
    // AddStopButton depends on this as well: it looks for a button box among the dialog's child
    // widgets, which a native dialog does not offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    ShowFilesInLanguage(dialog, language);
    if (!folder.isEmpty()) dialog.setDirectory(folder);
}

// A popup of a dialog, its file-name completion list above all, would stay over the main window
// and take the next click there for its own closing.
void CloseLeftoverPopups() {
    // Closing one popup can make the one beneath it active, hence the loop. The limit of 16 ends
    // it when a popup refuses to close and stays active.
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        popup->close();
    }
}

}  // namespace

void AddStopButton(QFileDialog& dialog, const QString& caption, bool& stopped) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons) return;
    // A button of DestructiveRole neither accepts nor rejects the dialog by itself, so the click
    // handler has to close it.
    QPushButton* stop = buttons->addButton(caption, QDialogButtonBox::DestructiveRole);
    stop->setObjectName(QStringLiteral("stopBatch"));
    // stopped is held by reference and must outlive the dialog. It is only ever set to true here,
    // so the caller starts it as false; it is set before reject() so that it holds once exec()
    // returns.
    QObject::connect(stop, &QPushButton::clicked, &dialog, [&dialog, &stopped] {
        stopped = true;
        dialog.reject();
    });
}

void ConfigureDocumentDialog(QFileDialog& dialog, DocumentDialogMode mode, const QString& folder,
                             InterfaceLanguage language, const QString& documentName) {
    UseQtDialog(dialog, folder, language);
    dialog.setNameFilter(QString::fromUtf8(
        language == InterfaceLanguage::English ? kDocumentFilterEnglish : kDocumentFilterRussian));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (mode == DocumentDialogMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Several files can be picked at once, which is why RunFileDialog returns a list.
        dialog.setFileMode(QFileDialog::ExistingFiles);
        return;
    }
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("htm"));  // "report" is saved as "report.htm"
    if (!documentName.isEmpty()) {
        dialog.setWindowTitle(QFileDialog::tr("Save As") + QStringLiteral(" — ") + documentName);
    }
}

std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromUtf8(kMessageCaption),
                                         shown, QMessageBox::Ok, nullptr);
}

std::optional<QStringList> QtDesktop::RunFileDialog(QFileDialog& dialog) {
    const bool accepted = dialog.exec() == QDialog::Accepted;
    CloseLeftoverPopups();
    const QStringList chosen = accepted ? dialog.selectedFiles() : QStringList();
    // A cancel and an acceptance without files leave the same way. The folder is kept all the
    // same, so someone who browsed and then cancelled finds the next dialog where this one was
    // left.
    if (chosen.isEmpty()) {
        lastFolder_ = dialog.directory().absolutePath();
        return std::nullopt;
    }
    const QFileInfo first(chosen.front());
    // A chosen folder is itself the next starting place, a chosen file gives the folder around it:
    // the file "/docs/a.htm" and the folder "/docs" both lead to "/docs". Of several files the
    // first one counts.
    lastFolder_ = dialog.fileMode() == QFileDialog::Directory ? first.absoluteFilePath()
                                                              : first.absolutePath();
    return chosen;
}

std::optional<QStringList> QtDesktop::ChooseFilesToOpen(QWidget& owner) {
    QFileDialog dialog(&owner);
    ConfigureDocumentDialog(dialog, DocumentDialogMode::Open, lastFolder_, language_);
    return RunFileDialog(dialog);
}

std::optional<QString> QtDesktop::ChooseFileToSave(QWidget& owner, const QString& documentName,
                                                   const QString& stopCaption, bool* stopped) {
    QFileDialog dialog(&owner);
    ConfigureDocumentDialog(dialog, DocumentDialogMode::Save, lastFolder_, language_, documentName);
    // Both are needed for the button: with an empty caption or a null stopped this is a plain save
    // dialog. Stop and Cancel both come back as nullopt, and only the flag tells them apart.
    if (!stopCaption.isEmpty() && stopped) AddStopButton(dialog, stopCaption, *stopped);
    const std::optional<QStringList> files = RunFileDialog(dialog);
    if (!files) return std::nullopt;
    // There is a first element, since RunFileDialog gives nullopt in place of an empty list.
    return files->front();
}

std::optional<QString> QtDesktop::ChooseFolder(QWidget& owner) {
    QFileDialog dialog(&owner);
    UseQtDialog(dialog, lastFolder_, language_);
    // Set before the run, because RunFileDialog reads the file mode to choose the folder it
    // remembers.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const std::optional<QStringList> folders = RunFileDialog(dialog);
    if (!folders) return std::nullopt;
    return folders->front();
}

void QtDesktop::ShowNotice(const QString& text) {
    MakeNoticeBox(text)->exec();
}

int QtDesktop::RunModal(QDialog& dialog) {
    return dialog.exec();
}

bool QtDesktop::OpenAddress(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

}  // namespace sapwick
