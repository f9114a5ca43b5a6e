/*
 * Builds the closing window of a batch from a finished BatchResults: the summary on top, one row
 * per entry below it, and OK at the bottom. Everything is filled in once by the constructor, so
 * later changes to the results do not reach the window. The accessors in the header hand out the
 * widgets it made.
 */
#include "batch_results_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "qt_desktop.h"

namespace sapwick {

namespace {

// A "\r\n" becomes a single "\n", so "a\r\nb" shows as two lines with no stray carriage return.
QString Plain(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// A sign of the kind beside the name, so that the documents without a result stand out.
QIcon KindIcon(const QStyle& style, BatchResults::Kind kind) {
    switch (kind) {
        case BatchResults::Kind::Stored:
            return style.standardIcon(QStyle::SP_DialogApplyButton);
        case BatchResults::Kind::Skipped:
        case BatchResults::Kind::NotSaved:
        case BatchResults::Kind::NotStarted:
            return style.standardIcon(QStyle::SP_MessageBoxInformation);
        // Leaves the switch for the warning sign below, which also serves any value without a case
        // of its own.
        case BatchResults::Kind::Failed:
            break;
    }
    return style.standardIcon(QStyle::SP_MessageBoxWarning);
}

}  // namespace

BatchResultsWindow::BatchResultsWindow(QWidget& parent, const UiStrings& strings,
                                       const BatchResults& results)
    : QDialog(&parent) {
    setWindowTitle(QString::fromUtf8(kMessageCaption));
    auto* layout = new QVBoxLayout(this);
    // The label, the list and the buttons are made without a parent; adding them to the layout
    // gives them to the dialog, which then frees them.
    summary_ = new QLabel(Plain(results.summary));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    list_ = new QTreeWidget;
    list_->setColumnCount(2);
    list_->setHeaderLabels({QString::fromStdString(strings.ColumnDocument),
                            QString::fromStdString(strings.ColumnResult)});
    list_->setRootIsDecorated(false);
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    for (const BatchResults::Entry& entry : results.entries) {
        // Constructing the item with list_ appends it as a row and gives it to the list.
        auto* row = new QTreeWidgetItem(
            list_, {QString::fromStdString(entry.name), QString::fromStdString(entry.text)});
        row->setIcon(0, KindIcon(*style(), entry.kind));
        for (int column = 0; column < 2; ++column)
            row->setToolTip(column, row->text(column));
    }
    list_->header()->setStretchLastSection(true);
    list_->resizeColumnToContents(0);
    // The name column fits its contents up to 260 pixels: names needing 120 keep 120, names
    // needing 400 get 260 and are elided in the middle. The result column stretches over the rest,
    // and the tooltips hold both texts whole.
    list_->setColumnWidth(0, std::min(list_->columnWidth(0), 260));
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Enter closes it, and no row stands out as the one on hand.
    ok_->setDefault(true);
    ok_->setFocus();
    resize(640, 360);
}

}  // namespace sapwick
