/*
 * Replaces the text of some cells in the file dialog's detail view while leaving its model alone.
 * ShowFilesInLanguage installs the delegate, whose initStyleOption lets Qt fill in a cell and then
 * puts ColumnText's answer over it.
 */
#include "file_dialog_columns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>

#include "sapwick/workflow/size_text.h"

namespace sapwick {

namespace {

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// What the column shows for the file at index in strings and locale, or nullopt for Qt's own.
std::optional<QString> ColumnText(const QFileSystemModel& files, const QModelIndex& index,
                                  const UiStrings& strings, const QLocale& locale) {
    switch (index.column()) {
        case kSizeColumn:
            // A folder keeps what Qt shows for its size, and a file keeps Qt's type; each of these
            // two columns is rewritten for one sort of entry only.
            if (files.isDir(index)) return std::nullopt;
            return QString::fromStdString(
                SizeText(strings, static_cast<std::uint64_t>(files.size(index))));
        case kTypeColumn:
            if (!files.isDir(index)) return std::nullopt;
            return QString::fromStdString(strings.FolderType);
        case kDateColumn:
            return locale.toString(files.lastModified(index), QLocale::ShortFormat);
        default:
            return std::nullopt;
    }
}

}  // namespace

FileColumnsDelegate::FileColumnsDelegate(InterfaceLanguage language, QObject* parent)
    : QStyledItemDelegate(parent), locale_(InterfaceLocale(language)) {
    FillStrings(strings_, language);
}

QString FileColumnsDelegate::ShownText(const QModelIndex& index) const {
    // Takes the same path as drawing does, so the answer cannot differ from the painted cell.
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

void FileColumnsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    // The base class goes first, since it would otherwise overwrite the text set below.
    QStyledItemDelegate::initStyleOption(option, index);
    // The columns have their meaning only in a QFileSystemModel; the cells of another model, such
    // as a proxy, keep Qt's text.
    const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
    if (!files) return;
    if (const std::optional<QString> text = ColumnText(*files, index, strings_, locale_)) {
        option->text = *text;
    }
}

void ShowFilesInLanguage(QFileDialog& dialog, InterfaceLanguage language) {
    // The view is found by its object name inside Qt's own dialog; where there is none, nothing
    // changes. The view does not own its delegate, so the delegate is made its child to be freed
    // with it.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        details->setItemDelegate(new FileColumnsDelegate(language, details));
    }
}

QLocale InterfaceLocale(InterfaceLanguage language) {
    const QLocale::Language wanted =
        language == InterfaceLanguage::English ? QLocale::English : QLocale::Russian;
    const QLocale system = QLocale::system();
    // A British system keeps its own date format for English, but gets Russia's format when the
    // interface is Russian.
    if (system.language() == wanted) return system;
    return wanted == QLocale::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                      : QLocale(QLocale::Russian, QLocale::Russia);
}

}  // namespace sapwick
