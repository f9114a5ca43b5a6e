// What the window asks of the desktop: the file and folder dialogs, message boxes, modal windows
// and opening files or addresses with their associated programs. The program uses QtDesktop; the
// tests answer from a script instead, so that nothing waits for a person.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "sapwick/workflow/interface_language.h"

class QDialog;
class QWidget;

namespace sapwick {

class Desktop {
  public:
    virtual ~Desktop() = default;

    // The language of the interface, for the texts of the dialogs (their file-type filter).
    virtual void UseLanguage(InterfaceLanguage language) { (void)language; }

    // The document dialog in open mode: the full paths of the chosen files, or nullopt.
    virtual std::optional<QStringList> ChooseFilesToOpen(QWidget& owner) = 0;
    // The document dialog in save mode: the chosen path, or nullopt. documentName names the
    // document whose result is saved in the dialog's caption ("" for none). With a stopCaption
    // (the dialog of a batch) it has a button of that caption too, which sets *stopped.
    virtual std::optional<QString> ChooseFileToSave(QWidget& owner, const QString& documentName,
                                                    const QString& stopCaption = {},
                                                    bool* stopped = nullptr) = 0;
    // The folder dialog: the chosen folder, or nullopt.
    virtual std::optional<QString> ChooseFolder(QWidget& owner) = 0;

    // The folder the next dialog starts in: where the last one was left. Empty for the working
    // folder.
    virtual QString LastFolder() const = 0;
    virtual void SetLastFolder(const QString& folder) = 0;

    // A message box with the caption "Sapwick", an OK button and no owner window.
    virtual void ShowNotice(const QString& text) = 0;
    // Shows dialog modally and returns its result.
    virtual int RunModal(QDialog& dialog) = 0;
    // Opens a file or an address with the program the desktop associates with it; false when
    // no program could be started for it.
    virtual bool OpenAddress(const QUrl& address) = 0;
};

}  // namespace sapwick
