#include "main_window_controls.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "eliding_label.h"
#include "eliding_list.h"
#include "layout_font.h"
#include "text_colour.h"

namespace sapwick {

namespace {

constexpr QColor kFolderColour(128, 0, 128);

// Qt knows no desktop colour; the highlight colour is the system's accent that stands in for it.
QColor DesktopColour(const QWidget& widget) {
    return widget.palette().color(QPalette::Highlight);
}

QLabel* AddLabel(QWidget& parent, int left, int top, int width, int height) {
    auto* label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);  // file names are shown as they are, never as markup
    label->setGeometry(left, top, width, height);
    return label;
}

// For file names and folders, which can be of any length.
ElidingLabel* AddElidingLabel(QWidget& parent, int left, int top, int width, int height) {
    auto* label = new ElidingLabel(&parent);
    label->setGeometry(left, top, width, height);
    return label;
}

void MakeBold(QWidget& widget) {
    QFont font = widget.font();
    font.setBold(true);
    widget.setFont(font);
}

QLabel* AddHeading(QWidget& parent, int left, int top, int width) {
    QLabel* heading = AddLabel(parent, left, top, width, 17);
    MakeBold(*heading);
    SetTextColour(*heading, DesktopColour(*heading));
    return heading;
}

QFrame* AddFramedPanel(QWidget& parent, int left, int top, int width, int height) {
    auto* panel = new QFrame(&parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(left, top, width, height);
    return panel;
}

// Memo and list show on the window's background colour, not the white of an edit field.
void UseWindowBackground(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    widget.setPalette(palette);
}

void BuildStatistics(QWidget& client, MainWindowControls& c) {
    c.statistics = new QFrame(&client);
    c.statistics->setGeometry(0, 184, kClientWidth, 129);
    AddFramedPanel(*c.statistics, 0, 0, 261, 129);
    AddFramedPanel(*c.statistics, 261, 0, kClientWidth - 261, 129);
    c.beforeHeading = AddHeading(*c.statistics, 80, 32, 129);
    c.afterHeading = AddHeading(*c.statistics, 328, 32, 153);
    c.fileName = AddElidingLabel(*c.statistics, 8, 56, 241, 17);
    c.sizeBefore = AddLabel(*c.statistics, 8, 80, 241, 17);
    c.tagCount = AddLabel(*c.statistics, 8, 104, 241, 17);
    c.sizeAfter = AddLabel(*c.statistics, 280, 56, 225, 17);
    c.removedBytes = AddLabel(*c.statistics, 280, 80, 225, 17);
    c.removedTags = AddLabel(*c.statistics, 280, 104, 225, 17);
}

void BuildBatchPanel(QWidget& client, MainWindowControls& c) {
    c.batchPanel = AddFramedPanel(client, 320, 8, 209, 177);
    c.batchTitle = AddHeading(*c.batchPanel, 37, 13, 129);
    c.filesChosen = AddLabel(*c.batchPanel, 13, 45, 177, 17);
    c.filesOptimized = AddLabel(*c.batchPanel, 13, 69, 177, 17);
    c.separator = new QFrame(c.batchPanel);
    c.separator->setFrameStyle(QFrame::HLine | QFrame::Plain);
    c.separator->setGeometry(2, 101, 196, 1);
    c.saveFolderHeading = AddLabel(*c.batchPanel, 45, 117, 105, 17);
    c.folder = AddElidingLabel(*c.batchPanel, 13, 141, 185, 17);
    c.folder->setFont(LayoutFont(14, true));
    SetTextColour(*c.folder, kFolderColour);
}

// The two panels share the bar equally; a long text (a saved page's path) is elided.
ElidingLabel* AddStatusPanel(QStatusBar& statusBar) {
    auto* panel = new ElidingLabel(&statusBar);
    statusBar.addWidget(panel, 1);
    return panel;
}

}  // namespace

MainWindowControls BuildControls(QWidget& client, QStatusBar& statusBar) {
    MainWindowControls c;
    c.progress = new QProgressBar(&client);
    c.progress->setGeometry(8, 328, 249, 9);
    c.progress->setRange(0, kProgressMaximum);
    c.progress->setValue(0);
    c.progress->setTextVisible(false);

    c.optimize = new QPushButton(&client);
    c.optimize->setGeometry(280, 320, 137, 25);
    c.optimize->setFont(LayoutFont(16, true));

    BuildStatistics(client, c);

    c.preview = new QPlainTextEdit(&client);
    c.preview->setGeometry(0, 8, kClientWidth, 177);
    UseWindowBackground(*c.preview);
    // A preview: an edit would be thrown away without a word by Optimize and Save. Its text can
    // still be selected and copied, and Tab moves on to the buttons.
    c.preview->setReadOnly(true);
    c.preview->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c.preview->setTabChangesFocus(true);
    // Files dropped on it go to the window, which opens them.
    c.preview->setAcceptDrops(false);
    c.preview->viewport()->setAcceptDrops(false);

    c.browse = new QPushButton(&client);
    c.browse->setGeometry(440, 320, 89, 25);
    c.stop = new QPushButton(&client);
    c.stop->setGeometry(c.browse->geometry());
    c.stop->hide();

    c.fileList = new QListWidget(&client);
    c.fileList->setGeometry(0, 8, 313, 177);
    c.fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    ElideEntriesInTheMiddle(*c.fileList);
    UseWindowBackground(*c.fileList);

    BuildBatchPanel(client, c);

    statusBar.setSizeGripEnabled(false);
    c.formatPanel = AddStatusPanel(statusBar);
    c.statePanel = AddStatusPanel(statusBar);
    return c;
}

}  // namespace sapwick
