#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "file_dialog_columns.h"

namespace sapwick {

QtTranslations::~QtTranslations() {
    Remove();
}

void QtTranslations::Use(InterfaceLanguage language) {
    Remove();
    // Numbers, dates and the names of file types (from the MIME database) in the dialogs.
    QLocale::setDefault(InterfaceLocale(language));
    if (language == InterfaceLanguage::English) return;  // Qt's own texts are English
    // "qt" gathers the catalogues of all of Qt's modules; "qtbase", those of the widgets and
    // dialogs, is there alone where the set is not.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (russian_.isEmpty() && !russian_.load(QStringLiteral("qt_ru"), folder) &&
        !russian_.load(QStringLiteral("qtbase_ru"), folder)) {
        return;
    }
    installed_ = QCoreApplication::installTranslator(&russian_);
}

void QtTranslations::Remove() {
    if (installed_) QCoreApplication::removeTranslator(&russian_);
    installed_ = false;
}

}  // namespace sapwick
