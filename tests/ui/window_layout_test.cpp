// Where the controls of the main window stand, and how they look.
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "layout_font.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

using WindowLayoutTest = WindowTest;

// The 387 pixels are shared by the central widget and the status bar below it; the menu bar comes
// on top of them. A change in the height of the status bar must therefore be made up by the
// central widget.
TEST_F(WindowLayoutTest, ClientAreaIsFixedAt537By387BelowTheMenu) {
    MainWindow& window = Window();
    const QWidget* client = window.centralWidget();
    EXPECT_EQ(client->width(), 537);
    EXPECT_EQ(client->y(), window.menuBar()->height());
    EXPECT_EQ(window.statusBar()->y(), client->y() + client->height());
    EXPECT_EQ(window.statusBar()->width(), 537);
    EXPECT_EQ(client->height() + window.statusBar()->height(), 387);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window can be resized";
    EXPECT_EQ(window.width(), 537);
    EXPECT_EQ(window.pos(), QPoint(146, 84));
}

// Each geometry is x, y, width and height relative to the parent, which is why the parent is
// checked as well. The folder label at (13, 141) in the batch panel at (320, 8) stands at (333,
// 149) in the client area. The preview and the file list share the corner (0, 8) and overlap. The
// preview covers rows 8 to 184, so the statistics box, starting at 184, shares one pixel row with
// it.
TEST_F(WindowLayoutTest, ControlsStandWhereTheWindowHasAlwaysPlacedThem) {
    const MainWindowControls& c = Controls();
    const QWidget* client = Window().centralWidget();
    struct Placement {
        const QWidget* control;
        const QWidget* parent;
        QRect geometry;
    };
    const Placement placements[] = {
        {c.preview, client, {0, 8, 537, 177}},
        {c.fileList, client, {0, 8, 313, 177}},
        {c.batchPanel, client, {320, 8, 209, 177}},
        {c.batchTitle, c.batchPanel, {37, 13, 129, 17}},
        {c.filesChosen, c.batchPanel, {13, 45, 177, 17}},
        {c.filesOptimized, c.batchPanel, {13, 69, 177, 17}},
        {c.separator, c.batchPanel, {2, 101, 196, 1}},
        {c.saveFolderHeading, c.batchPanel, {45, 117, 105, 17}},
        {c.folder, c.batchPanel, {13, 141, 185, 17}},
        {c.statistics, client, {0, 184, 537, 129}},
        {c.beforeHeading, c.statistics, {80, 32, 129, 17}},
        {c.afterHeading, c.statistics, {328, 32, 153, 17}},
        {c.fileName, c.statistics, {8, 56, 241, 17}},
        {c.sizeBefore, c.statistics, {8, 80, 241, 17}},
        {c.tagCount, c.statistics, {8, 104, 241, 17}},
        {c.sizeAfter, c.statistics, {280, 56, 225, 17}},
        {c.removedBytes, c.statistics, {280, 80, 225, 17}},
        {c.removedTags, c.statistics, {280, 104, 225, 17}},
        {c.optimize, client, {280, 320, 137, 25}},
        {c.browse, client, {440, 320, 89, 25}},
        {c.progress, client, {8, 328, 249, 9}},
    };
    for (const Placement& placement : placements) {
        // The same two checks run for every row, so the trace adds the class of the control to a
        // failure.
        SCOPED_TRACE(placement.control->metaObject()->className());
        EXPECT_EQ(placement.control->parentWidget(), placement.parent);
        EXPECT_EQ(placement.control->geometry(), placement.geometry);
    }
    // For the status bar panels only the parent and the left-to-right order are fixed, not the
    // pixels.
    EXPECT_EQ(c.formatPanel->parentWidget(), Window().statusBar());
    EXPECT_EQ(c.statePanel->parentWidget(), Window().statusBar());
    EXPECT_LT(c.formatPanel->x(), c.statePanel->x()) << "panel 0 is the format panel";
}

TEST_F(WindowLayoutTest, FontsAndColours) {
    const MainWindowControls& c = Controls();
    EXPECT_TRUE(c.optimize->font().bold());
    EXPECT_EQ(c.optimize->font().family(), "Arial");
    // The expected size is worked out from a cell height of 16 by the helper, so the number 16 is
    // not itself the pixel size.
    EXPECT_EQ(c.optimize->font().pixelSize(), PixelSizeForCellHeight(16));
    EXPECT_FALSE(c.browse->font().bold());

    EXPECT_TRUE(c.folder->font().bold());
    EXPECT_EQ(c.folder->font().pixelSize(), PixelSizeForCellHeight(14));
    EXPECT_EQ(c.folder->palette().color(QPalette::WindowText), QColor(128, 0, 128));

    // This colour hides the fixture's member of the same name inside this test. It is read from
    // the window's palette, so the check holds whatever highlight colour the platform supplies.
    const QColor desktop = Window().palette().color(QPalette::Highlight);
    for (const QLabel* heading : {c.batchTitle, c.beforeHeading, c.afterHeading}) {
        EXPECT_TRUE(heading->font().bold());
        EXPECT_EQ(heading->palette().color(QPalette::WindowText), desktop);
    }
    // An ordinary label as the counterpart: the bold headings do not come from a bold font on the
    // whole window.
    EXPECT_FALSE(c.fileName->font().bold());

    const QColor background = Window().palette().color(QPalette::Window);
    EXPECT_EQ(c.preview->palette().color(QPalette::Base), background);
    EXPECT_EQ(c.fileList->palette().color(QPalette::Base), background);
}

TEST_F(WindowLayoutTest, ProgressBarRunsFrom0To25AndTheListSelectsOneEntry) {
    EXPECT_EQ(Controls().progress->minimum(), 0);
    EXPECT_EQ(Controls().progress->maximum(), 25);
    EXPECT_EQ(Controls().fileList->selectionMode(), QAbstractItemView::SingleSelection);
    // With sorting off, entries keep the order in which they were inserted.
    EXPECT_FALSE(Controls().fileList->isSortingEnabled());
}

// File names are shown as they are: a name that looks like markup is not rendered as markup.
TEST_F(WindowLayoutTest, LabelsShowPlainText) {
    Window().SetLabel(WindowLabel::Folder, "<b>folder</b>");
    // Under Qt's default AutoText this string would be taken for rich text and shown in bold.
    // Before :: the compiler looks only for namespaces and types, so Qt means the library here
    // despite the fixture's function Qt.
    EXPECT_EQ(Controls().folder->textFormat(), Qt::PlainText);
    EXPECT_EQ(TextOf(Controls().folder), "<b>folder</b>");
}

}  // namespace
}  // namespace sapwick::testing
