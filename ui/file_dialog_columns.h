// The columns of the file dialogs in the interface's language. Qt's file model writes sizes and
// dates in the system's locale ("3.56 KiB", "3 Jan 2027" under the C locale, whatever the window
// speaks) and has no Russian for a folder's type; the dialogs' detail view draws them anew.
#pragma once

#include <QLocale>
#include <QStyledItemDelegate>

#include "sapwick/workflow/ui_strings.h"

class QFileDialog;

namespace sapwick {

class FileColumnsDelegate final : public QStyledItemDelegate {
  public:
    FileColumnsDelegate(InterfaceLanguage language, QObject* parent);

    // The text the cell at index is drawn with.
    QString ShownText(const QModelIndex& index) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    UiStrings strings_;
    QLocale locale_;
};

// The detail view of dialog draws its columns in language. The model, and so what the dialog
// does with its files, stays Qt's own.
void ShowFilesInLanguage(QFileDialog& dialog, InterfaceLanguage language);

// The locale for numbers and dates in language: the system's when it is of that language, else
// the language's own (Russia's Russian, the United States' English).
QLocale InterfaceLocale(InterfaceLanguage language);

}  // namespace sapwick
