// Every caption of both string tables fits the label, button or status panel it is shown in,
// with the fonts the fixed layouts were drawn for: nothing is cut at the right or the bottom.
// With Debian's default face (DejaVu Sans) "Пакетная обработка:" lost its colon and the About
// window's "Другие программы ищите на сайтах:" its last word.
#include <QApplication>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>

#include "about.h"
#include "window_fixture.h"

namespace sapwick::testing {
namespace {

// The largest value the 32-bit counters show, and a batch of many files.
const std::string kLargestCount = "2147483647";
const std::string kManyFiles = "100000";

// The string tables and the constants above hold UTF-8 std::string, while Qt measures and compares
// QString, so each text passes through here first.
QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The rectangle text takes when drawn in label, placed as the label places it.
QRect TextRect(const QLabel& label, const QString& text) {
    // A wrapping label breaks its text at the width of the room, so too long a text shows up as
    // extra height; a single-line one shows up as extra width. ExpectFits checks both for that
    // reason.
    const int wrap = label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    // The result is in the label's own coordinates and is not clipped to the room, so it can come
    // out larger than contentsRect(). That excess is what the checks below look for.
    return label.fontMetrics().boundingRect(label.contentsRect(), int(label.alignment()) | wrap,
                                            text);
}

// The text is measured, never set on the label, so captions with huge counts can be tried without
// processing any document. Only sizes are compared here; the position matters in the About window
// test.
void ExpectFits(const QLabel& label, const QString& text) {
    const QRect room = label.contentsRect();
    const QRect needed = TextRect(label, text);
    EXPECT_LE(needed.width(), room.width())
        << '"' << text.toStdString() << "\" is cut at the right";
    EXPECT_LE(needed.height(), room.height())
        << '"' << text.toStdString() << "\" is cut at the bottom";
}

// A button's room is smaller than the widget, since the style keeps space for the frame. The style
// is asked for it through an option filled from the real button, which gives it the button's size,
// state and font.
void ExpectFits(const QPushButton& button, const QString& text) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // TextShowMnemonic leaves the mark out of the measure: "&Open" is as wide as "Open".
    const QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, text);
    EXPECT_LE(needed.width(), room.width()) << '"' << text.toStdString() << "\" is cut";
    EXPECT_LE(needed.height(), room.height()) << '"' << text.toStdString() << "\" is cut";
}

class CaptionsFitTest : public WindowTest {
  protected:
    // Every text each control of the main window shows with the current string table.
    void ExpectMainWindowCaptionsFit() {
        const UiStrings& s = App().strings;
        const MainWindowControls& c = Controls();
        const std::pair<const QLabel*, std::vector<std::string>> labels[] = {
            {c.batchTitle, {s.BatchTitle + ":"}},
            {c.saveFolderHeading, {s.LabelSaveFolder}},
            {c.beforeHeading, {s.LabelBefore}},
            {c.afterHeading, {s.LabelAfter}},
            {c.filesChosen, {s.LabelFilesChosen + kManyFiles}},
            {c.filesOptimized, {s.LabelFilesOptimized + kManyFiles}},
            {c.fileName, {s.LabelFileName + "Отчёт о поездке.htm"}},
            {c.sizeBefore,
             {s.LabelFileSize + kLargestCount + " " + s.UnitBytes,
              s.LabelTotalSize + kLargestCount}},
            {c.tagCount, {s.LabelTagCount + kLargestCount, s.LabelTotalTags + kLargestCount}},
            {c.sizeAfter, {s.LabelFileSize + kLargestCount, s.LabelTotalSize + kLargestCount}},
            {c.removedBytes, {s.LabelRemovedBytes + kLargestCount}},
            {c.removedTags,
             {s.LabelRemovedTags + kLargestCount, s.LabelTotalRemovedTags + kLargestCount}},
            {c.formatPanel,
             {s.StatusFormatPrefix + s.LevelMaximum, s.StatusFormatPrefix + s.LevelApproximate,
              s.StatusFormatPrefix + s.LevelClean}},
            {c.statePanel,
             {s.StatusStatePrefix + s.StateWaiting, s.StatusStatePrefix + s.StateChoosingFiles,
              s.StatusStatePrefix + s.StateProcessing, s.StatusStatePrefix + s.BatchTitle,
              s.StatusStatePrefix + s.StateFinished, s.StatusStatePrefix + s.StateStopped,
              // Where a batch stands, with long numbers.
              s.WordFile + " 999 " + s.WordOf + " 999, 999" + s.DecimalSeparator + "9 " + s.WordOf +
                  " 999" + s.DecimalSeparator + "9 " + s.UnitMegabytes}},
        };
        for (const auto& [label, texts] : labels) {
            for (const std::string& text : texts)
                ExpectFits(*label, Utf8(text));
        }
        ExpectFits(*c.optimize, Utf8(s.ButtonOptimize));
        ExpectFits(*c.browse, Utf8(s.ButtonBrowse));
        ExpectFits(*c.stop, Utf8(s.ButtonStop));
    }
};

// The widths measured by the other tests mean something only with this face. Liberation Sans has
// the same character widths as Arial, so either will do.
TEST_F(CaptionsFitTest, TheLayoutsUseArialOrAFaceWithItsMetrics) {
    const QStringList faces = {"Arial", "Liberation Sans"};
    const MainWindowControls& c = Controls();
    const QWidget* widgets[] = {c.fileName, c.batchTitle, c.optimize};
    for (const QWidget* widget : widgets) {
        // QFontInfo names the face really in use; the family of font() is only the one asked for
        // and would hide a substitution.
        const QString face = QFontInfo(widget->font()).family();
        EXPECT_TRUE(faces.contains(face)) << face.toStdString() << " (install fonts-liberation2)";
    }
}

TEST_F(CaptionsFitTest, EveryMainWindowCaptionOfBothTablesFits) {
    {
        // The inner block ends this trace before the English pass; without it, English failures
        // would be marked Russian too.
        SCOPED_TRACE("Russian");
        ExpectMainWindowCaptionsFit();
    }
    ClickItem(menu_item::kEnglish);
    SCOPED_TRACE("English");
    ExpectMainWindowCaptionsFit();
}

TEST_F(CaptionsFitTest, EveryAboutWindowCaptionFitsAndNoneCoversAnother) {
    // The script must be in place before the menu click, which is what runs the dialog. An ASSERT
    // in it leaves only the lambda.
    desktop.modalScript = [](QDialog& dialog) {
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        const QRect panel = labels.front()->parentWidget()->rect();
        std::vector<std::pair<QRect, QString>> drawn;
        for (const QLabel* label : labels) {
            if (label->text().isEmpty()) continue;
            SCOPED_TRACE(label->text().toStdString());
            ExpectFits(*label, label->text());
            // Moving the rectangle by the label's position puts it in the parent's coordinates: a
            // text at (0, 0) in a label at (20, 40) lands at (20, 40). Texts are compared, not
            // label frames, so frames may overlap where nothing is drawn.
            const QRect text = TextRect(*label, label->text()).translated(label->pos());
            EXPECT_TRUE(panel.contains(text)) << "outside the window";
            // Only labels already visited are in the list, so each pair is compared once and no
            // text is compared with itself.
            for (const auto& [other, otherText] : drawn) {
                EXPECT_FALSE(text.intersects(other))
                    << "covers \"" << otherText.toStdString() << '"';
            }
            drawn.emplace_back(text, label->text());
        }
    };
    ClickItem(menu_item::kAbout);
    // Had the dialog not run, none of the checks in the script would have run either, and the test
    // would pass for nothing.
    EXPECT_EQ(desktop.modalRuns, 1);
}

// A long file name or folder is shown with its middle left out and whole in its tooltip.
TEST_F(CaptionsFitTest, LongFileNamesAndFoldersAreElidedInTheMiddle) {
    const std::string name = "Отчёт о поездке в Новосибирск, Томск и Красноярск, осень 2025.htm";
    const std::string folder = "/home/someone/Документы/Архив отчётов/2025/Командировки/";
    Window().SetLabel(WindowLabel::FileName, App().strings.LabelFileName + name);
    Window().SetLabel(WindowLabel::Folder, folder);
    const std::pair<const ElidingLabel*, std::string> cases[] = {
        {Controls().fileName, App().strings.LabelFileName + name},
        {Controls().folder, folder},
    };
    for (const auto& [label, whole] : cases) {
        SCOPED_TRACE(whole);
        const QString shown = label->text();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        // The two checks below need this one: without an ellipsis the first part is the whole
        // shown text and the second is empty, and an empty ending matches any text.
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        const QString full = Utf8(whole);
        // The shown text is split at the ellipsis: "Отчёт…2025.htm" gives "Отчёт" and "2025.htm",
        // which must begin and end the full text.
        EXPECT_TRUE(full.startsWith(shown.section(QChar(0x2026), 0, 0)));
        EXPECT_TRUE(full.endsWith(shown.section(QChar(0x2026), 1)));
        EXPECT_EQ(label->toolTip(), full);
        EXPECT_EQ(TextOf(label), whole);
    }

    Window().AddFileListEntry(name);
    const QListWidgetItem* entry = Controls().fileList->item(0);
    EXPECT_EQ(entry->toolTip(), Utf8(name));
    // The list shortens entries while painting, so its mode is checked rather than a shortened
    // text.
    EXPECT_EQ(Controls().fileList->textElideMode(), Qt::ElideMiddle);

    // A short text again is shown whole, without a tooltip.
    Window().SetLabel(WindowLabel::Folder, "/tmp/");
    // The tooltip of the long folder must be cleared as well, or it would name a folder no longer
    // shown.
    EXPECT_EQ(Controls().folder->text(), "/tmp/");
    EXPECT_EQ(Controls().folder->toolTip(), "");
}

// Two long names of a batch that differ only at their ends were cut off at the right, beyond a
// horizontal scroll bar, and looked the same until hovered.
TEST_F(CaptionsFitTest, LongNamesInTheBatchListAreToldApartWithoutScrolling) {
    const std::string stem =
        "Отчёт о поездке в Новосибирск, Томск и Красноярск, осень 2025, часть ";
    QListWidget& list = *Controls().fileList;
    Window().AddFileListEntry(stem + "первая.htm");
    Window().AddFileListEntry(stem + "вторая.htm");
    QApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
    QImage rows[2];
    for (int row = 0; row < 2; ++row) {
        const QRect rect = list.visualItemRect(list.item(row));
        EXPECT_LE(rect.right(), list.viewport()->rect().right())
            << "the entry is wider than the list";
        rows[row] = list.viewport()->grab(rect).toImage();
    }
    // Each shows its own end: drawn alike, they would be the same picture.
    EXPECT_NE(rows[0], rows[1]);
    EXPECT_EQ(list.item(1)->toolTip(), Utf8(stem + "вторая.htm"));
}

}  // namespace
}  // namespace sapwick::testing
