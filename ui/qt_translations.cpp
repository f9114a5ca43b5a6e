/*
 * Keeps at most one translator installed, taking the old one out before each change of language.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace sapwick {

QtTranslations::~QtTranslations() {
    Remove();
}

void QtTranslations::Use(InterfaceLanguage language) {
    Remove();
    if (language == InterfaceLanguage::English) return;  // Qt's own texts are English
    // The loaded texts are kept, so returning to Russian reads no file; a failed load is tried
    // again next time.
    if (russian_.isEmpty() && !russian_.load(QStringLiteral("qtbase_ru"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return;
    }
    installed_ = QCoreApplication::installTranslator(&russian_);
}

void QtTranslations::Remove() {
    if (installed_) QCoreApplication::removeTranslator(&russian_);
    installed_ = false;
}

}  // namespace sapwick
