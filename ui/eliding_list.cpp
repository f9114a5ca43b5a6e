#include "eliding_list.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace sapwick {

namespace {

// The list gives each entry the width its delegate asks for, or its own width when that is
// more: an entry that asks for none gets the list's width, and its text is elided to it.
class ListWidthDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(1);
        return size;
    }
};

}  // namespace

void ElideEntriesInTheMiddle(QListWidget& list) {
    list.setTextElideMode(Qt::ElideMiddle);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setItemDelegate(new ListWidthDelegate(&list));
}

}  // namespace sapwick
