#include "menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <string_view>
#include <vector>

namespace sapwick {

namespace {

// The menu as a flat list: "(" opens the submenu of the item before it, ")" closes it, and "-!"
// marks a radio item. Neighbouring radio items of one submenu form a group: the language
// (items 4, 5), the batch mode (7 to 10) and the formatting level (12 to 14).
constexpr std::array<std::string_view, 28> kMenuTemplate = {
    " ", "(",                                   // 0 File
    " ", " ",                                   // 1 Open, 2 Save
    " ", "(", "-! ", "-! ", ")",                // 3 Language: 4 Russian, 5 English
    ")",                                        //
    " ", "(", "-! ", "-! ", "-! ", "-! ", ")",  // 6 batch options: 7 to 10
    " ", "(", "-! ", "-! ", "-! ", ")",         // 11 Formatting: 12 to 14
    " ", "(", " ",   " ",   ")",                // 15 Help: 16 help file, 17 About
};

constexpr std::string_view kRadioPrefix = "-!";

}  // namespace

MainMenu::MainMenu(QMenuBar& bar) {
    std::vector<QMenu*> open;  // the submenus around the next item; empty for the bar itself
    QActionGroup* group = nullptr;
    int index = 0;
    for (std::size_t entry = 0; entry < kMenuTemplate.size(); ++entry) {
        std::string_view caption = kMenuTemplate[entry];
        if (caption == "(" || caption == ")") {
            if (caption == ")") open.pop_back();
            group = nullptr;
            continue;
        }
        const bool radio = caption.starts_with(kRadioPrefix);
        if (radio) caption.remove_prefix(kRadioPrefix.size());
        const QString text = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
        const bool head = entry + 1 < kMenuTemplate.size() && kMenuTemplate[entry + 1] == "(";

        QAction* item = nullptr;
        if (head) {
            QMenu* menu = open.empty() ? bar.addMenu(text) : open.back()->addMenu(text);
            item = menu->menuAction();
            open.push_back(menu);
        } else {
            item = open.back()->addAction(text);
        }
        if (radio) {
            if (!group) group = new QActionGroup(&bar);
            item->setCheckable(true);
            group->addAction(item);
        } else {
            group = nullptr;
        }
        if (!head) {
            QObject::connect(item, &QAction::triggered, item, [this, index] { Clicked(index); });
        }
        items_[std::size_t(index++)] = item;
    }
}

void MainMenu::Clicked(int item) {
    if (IsRadio(item)) CheckRadio(item);
    if (handler_) handler_(item);
}

bool MainMenu::IsChecked(int item) const {
    return Item(item).isChecked();
}

void MainMenu::CheckRadio(int item) {
    // Each radio group is an exclusive QActionGroup: checking one item unchecks the others.
    Item(item).setChecked(true);
}

void MainMenu::SetItemCaption(int item, const std::string& text) {
    Item(item).setText(QString::fromStdString(text));
}

void MainMenu::SetItemVisible(int item, bool visible) {
    Item(item).setVisible(visible);
}

bool MainMenu::IsRadio(int item) const {
    return Item(item).actionGroup() != nullptr;
}

QAction& MainMenu::Item(int item) const {
    return *items_.at(std::size_t(item));
}

}  // namespace sapwick
