/*
 * Puts the interface into a language: FillLanguage refills the application's UiStrings, moves the
 * radio check, tells the window and then pushes the strings into the widgets. ApplyUiStrings only
 * reads the strings, so they have to be filled before it runs. The checked menu item also serves
 * as the record of the current language, which CheckedLanguage reads back.
 */
#include "string_tables.h"

#include <QLabel>
#include <QPushButton>

#include "format_status.h"
#include "main_window.h"
#include "sapwick/workflow/menu_items.h"

namespace sapwick {

namespace {

void SetCaption(QLabel& label, const std::string& text) {
    label.setText(QString::fromStdString(text));
}

void SetCaption(QPushButton& button, const std::string& text) {
    button.setText(QString::fromStdString(text));
}

void ApplyMenuCaptions(MainMenu& menu, const UiStrings& s) {
    // The position in this table is the item number, so the order must follow the numbering of the
    // menu items. MenuHelp stands twice, for the submenu head and for the item of the same name
    // inside it. A caption missing at the end would still compile and leave a null pointer for the
    // loop below to dereference.
    const std::string* captions[MainMenu::kItemCount] = {
        &s.MenuFile,         &s.MenuOpen,         &s.MenuSave,         &s.MenuLanguage,
        &s.MenuRussian,      &s.MenuEnglish,      &s.MenuBatchOptions, &s.BatchReplaceOriginal,
        &s.BatchAskEachFile, &s.BatchPrefixOpt,   &s.BatchOtherFolder, &s.MenuFormatting,
        &s.LevelMaximum,     &s.LevelApproximate, &s.LevelClean,       &s.MenuHelp,
        &s.MenuHelp,         &s.MenuAbout,
    };
    for (int item = 0; item < MainMenu::kItemCount; ++item) {
        menu.SetItemCaption(item, *captions[item]);
    }
}

}  // namespace

void FillLanguage(MainWindow& window, InterfaceLanguage language) {
    FillStrings(window.application().strings, language);
    window.CheckRadio(language == InterfaceLanguage::English ? menu_item::kEnglish
                                                             : menu_item::kRussian);
    window.UseLanguage(language);
    // Comes last, as it reads the strings filled above and sets the captions from them.
    ApplyUiStrings(window);
}

InterfaceLanguage CheckedLanguage(const MainWindow& window) {
    return window.IsChecked(menu_item::kEnglish) ? InterfaceLanguage::English
                                                 : InterfaceLanguage::Russian;
}

void ApplyUiStrings(MainWindow& window) {
    const UiStrings& s = window.application().strings;
    const MainWindowControls& c = window.controls();
    ApplyMenuCaptions(window.menu(), s);
    window.recentFiles().SetTitle(s.MenuRecentFiles);
    // The level stays in view across a change of language.
    ShowFormatStatus(window);
    // Whatever state was shown is replaced by the waiting text, so a change of language resets
    // this panel too.
    window.SetStatus(StatusPanel::State, s.StatusStatePrefix + s.StateWaiting);
    window.SetLabel(WindowLabel::FileName, s.LabelFileName);
    window.SetLabel(WindowLabel::SizeBefore, s.LabelFileSize);
    // Both sizes carry the same prefix; the before and after headings set further down tell them
    // apart.
    window.SetLabel(WindowLabel::SizeAfter, s.LabelFileSize);
    window.SetLabel(WindowLabel::TagCount, s.LabelTagCount);
    window.SetLabel(WindowLabel::RemovedTags, s.LabelRemovedTags);
    window.SetLabel(WindowLabel::RemovedBytes, s.LabelRemovedBytes);
    // The colon belongs to this heading alone and is added here, not kept in the string.
    SetCaption(*c.batchTitle, s.BatchTitle + ":");
    window.SetLabel(WindowLabel::FilesChosen, s.LabelFilesChosen);
    window.SetLabel(WindowLabel::FilesOptimized, s.LabelFilesOptimized);
    SetCaption(*c.saveFolderHeading, s.LabelSaveFolder);
    SetCaption(*c.afterHeading, s.LabelAfter);
    SetCaption(*c.beforeHeading, s.LabelBefore);
    SetCaption(*c.optimize, s.ButtonOptimize);
    SetCaption(*c.browse, s.ButtonBrowse);
    SetCaption(*c.stop, s.ButtonStop);
}

}  // namespace sapwick
