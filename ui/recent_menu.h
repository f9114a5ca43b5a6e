// File > Recent files: the documents opened last, each opened again with a click.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace sapwick {

class RecentFilesMenu {
  public:
    using Opener = std::function<void(const QString& path)>;

    // A submenu of file, before the item before.
    RecentFilesMenu(QMenu& file, QAction* before, Opener open);

    void SetTitle(const std::string& title);
    // The entries, numbered from 1 as accelerators; without any the submenu is disabled.
    void SetFiles(const std::vector<std::string>& paths);

    QMenu& Menu() const { return *menu_; }

  private:
    QMenu* menu_;
    Opener open_;
};

}  // namespace sapwick
