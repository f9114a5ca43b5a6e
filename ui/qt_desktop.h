// The real desktop: Qt's file and folder dialogs, QMessageBox and QDesktopServices.
#pragma once

#include <QFileDialog>
#include <memory>

#include "desktop.h"

class QMessageBox;

namespace sapwick {

enum class DocumentDialogMode { Open, Save };

// The one filter of the document dialog, in each language.
inline constexpr char kDocumentFilterRussian[] = "Файл WordHTML (*.htm *.html)";
inline constexpr char kDocumentFilterEnglish[] = "WordHTML file (*.htm *.html)";
// The caption of every message box: the application's title.
inline constexpr char kMessageCaption[] = "Sapwick";

// Puts a new document dialog in open or save mode, showing folder, with an empty file name and
// the filter in language. A save dialog names documentName (when given) in its caption:
// "Save As — report.htm".
void ConfigureDocumentDialog(QFileDialog& dialog, DocumentDialogMode mode, const QString& folder,
                             InterfaceLanguage language, const QString& documentName = {});

// Gives a batch's save dialog a button of caption that stops the batch: it sets stopped and
// closes the dialog as Cancel does.
void AddStopButton(QFileDialog& dialog, const QString& caption, bool& stopped);

// The message box for text, its CR LF line breaks made plain line breaks.
std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& text);

class QtDesktop final : public Desktop {
  public:
    void UseLanguage(InterfaceLanguage language) override { language_ = language; }
    QString LastFolder() const override { return lastFolder_; }
    void SetLastFolder(const QString& folder) override { lastFolder_ = folder; }
    std::optional<QStringList> ChooseFilesToOpen(QWidget& owner) override;
    std::optional<QString> ChooseFileToSave(QWidget& owner, const QString& documentName,
                                            const QString& stopCaption, bool* stopped) override;
    std::optional<QString> ChooseFolder(QWidget& owner) override;
    void ShowNotice(const QString& text) override;
    int RunModal(QDialog& dialog) override;
    bool OpenAddress(const QUrl& address) override;

  private:
    // Runs dialog, made for this one run, modally: the chosen files or folder, or nullopt. The
    // next dialog starts in the folder this one was left in.
    std::optional<QStringList> RunFileDialog(QFileDialog& dialog);

    QString lastFolder_;  // "" before the first dialog: the working folder
    InterfaceLanguage language_ = InterfaceLanguage::Russian;
};

}  // namespace sapwick
