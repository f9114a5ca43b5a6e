/*
 * Keeps a submenu of document paths, rebuilt from scratch by each SetFiles, whose entries hand
 * their own path to the opener stored at construction.
 */
#include "recent_menu.h"

#include <QFile>
#include <QMenu>

namespace sapwick {

RecentFilesMenu::RecentFilesMenu(QMenu& file, QAction* before, Opener open)
    : menu_(new QMenu(&file)), open_(std::move(open)) {
    file.insertMenu(before, menu_);
    menu_->setEnabled(false);
}

void RecentFilesMenu::SetTitle(const std::string& title) {
    menu_->setTitle(QString::fromStdString(title));
}

void RecentFilesMenu::SetFiles(const std::vector<std::string>& paths) {
    menu_->clear();
    int number = 0;
    for (const std::string& native : paths) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(native));
        QString caption = path;
        caption.replace('&', QStringLiteral("&&"));  // a "&" of the name is no accelerator
        // The number is added after the escaping, so its own "&" stays an accelerator: a first
        // entry "/a/R&D.htm" reads "&1 /a/R&&D.htm". From the tenth entry on there is no number.
        if (++number <= 9) caption = QStringLiteral("&%1 ").arg(number) + caption;
        QAction* entry = menu_->addAction(caption);
        // The path is captured by value, this by pointer, so the object must stay in place while
        // its entries can be clicked.
        QObject::connect(entry, &QAction::triggered, menu_, [this, path] { open_(path); });
    }
    menu_->setEnabled(!paths.empty());
}

}  // namespace sapwick
