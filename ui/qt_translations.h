// Qt's own texts (dialog buttons, the file dialog, the question before a file is overwritten) in
// the language of the interface, from the translations Qt installs (Debian's
// qt6-translations-l10n), and the locale the dialogs write numbers, dates and file types in.
#pragma once

#include <QTranslator>

#include "sapwick/workflow/interface_language.h"

namespace sapwick {

class QtTranslations {
  public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Dialogs made from now on speak language, and write numbers and dates in its locale; without
    // Qt's translations installed their own texts stay in English.
    void Use(InterfaceLanguage language);

  private:
    void Remove();

    QTranslator russian_;
    bool installed_ = false;
};

}  // namespace sapwick
