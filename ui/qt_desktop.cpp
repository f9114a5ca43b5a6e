#include "qt_desktop.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace sapwick {

void ConfigureDocumentDialog(QFileDialog& dialog, DocumentDialogMode mode) {
    dialog.setNameFilter(QString::fromUtf8(kDocumentFilter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (mode == DocumentDialogMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    dialog.selectFile(QString());
}

std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromUtf8(kMessageCaption),
                                         shown, QMessageBox::Ok, nullptr);
}

std::optional<QStringList> QtDesktop::RunDocumentDialog(QWidget& owner, DocumentDialogMode mode) {
    if (!documentDialog_) documentDialog_ = new QFileDialog(&owner);
    ConfigureDocumentDialog(*documentDialog_, mode);
    if (documentDialog_->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = documentDialog_->selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files;
}

std::optional<QStringList> QtDesktop::ChooseFilesToOpen(QWidget& owner) {
    return RunDocumentDialog(owner, DocumentDialogMode::Open);
}

std::optional<QString> QtDesktop::ChooseFileToSave(QWidget& owner) {
    const std::optional<QStringList> files = RunDocumentDialog(owner, DocumentDialogMode::Save);
    if (!files) return std::nullopt;
    return files->front();
}

std::optional<QString> QtDesktop::ChooseFolder(QWidget& owner) {
    const QString folder = QFileDialog::getExistingDirectory(&owner);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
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
