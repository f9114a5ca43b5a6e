// The main window's menu bar. Its eighteen items are addressed by index everywhere in the
// program (menu_item:: in menu_items.h); the checks of the radio groups are the formatting level
// and the batch mode.
#pragma once

#include <QAction>
#include <array>
#include <functional>
#include <string>

class QMenuBar;

namespace sapwick {

class MainMenu {
  public:
    static constexpr int kItemCount = 18;
    using ClickHandler = std::function<void(int item)>;

    // Builds the items into bar, all with the caption " " and every radio item unchecked.
    explicit MainMenu(QMenuBar& bar);

    // Runs for every click on an item that is not a submenu head, after a radio item has been
    // checked.
    void OnClick(ClickHandler handler) { handler_ = std::move(handler); }

    bool IsChecked(int item) const;
    // Checks a radio item and unchecks the other items of its group.
    void CheckRadio(int item);
    void SetItemCaption(int item, const std::string& text);
    void SetItemVisible(int item, bool visible);

    bool IsRadio(int item) const;
    // The item's action (for a submenu head, the action that opens it).
    QAction& Item(int item) const;

  private:
    void Clicked(int item);

    std::array<QAction*, kItemCount> items_{};
    ClickHandler handler_;
};

}  // namespace sapwick
