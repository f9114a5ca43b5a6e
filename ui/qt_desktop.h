// The real desktop: Qt's file and folder dialogs, QMessageBox and QDesktopServices.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <memory>

#include "desktop.h"

class QMessageBox;

namespace sapwick {

enum class DocumentDialogMode { Open, Save };

// The one filter of the document dialog.
inline constexpr char kDocumentFilter[] = "Файл WordHTML (*.htm *.html)";
// The caption of every message box: the application's title.
inline constexpr char kMessageCaption[] = "Sapwick";

// Puts the document dialog in open or save mode with an empty file name.
void ConfigureDocumentDialog(QFileDialog& dialog, DocumentDialogMode mode);

// The message box for text, its CR LF line breaks made plain line breaks.
std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& text);

class QtDesktop final : public Desktop {
  public:
    std::optional<QStringList> ChooseFilesToOpen(QWidget& owner) override;
    std::optional<QString> ChooseFileToSave(QWidget& owner) override;
    std::optional<QString> ChooseFolder(QWidget& owner) override;
    void ShowNotice(const QString& text) override;
    int RunModal(QDialog& dialog) override;
    bool OpenAddress(const QUrl& address) override;

  private:
    // Runs the document dialog; the chosen files, or nullopt when cancelled.
    std::optional<QStringList> RunDocumentDialog(QWidget& owner, DocumentDialogMode mode);

    // One dialog for the whole run, owned by the main window, so that it remembers its folder.
    QPointer<QFileDialog> documentDialog_;
};

}  // namespace sapwick
