/*
 * Lays two rendered pages side by side in a grid: headings in row 0, pages in row 1, the Close
 * button across row 2. One PageView supplies everything; each side's bytes are decoded by their
 * own charset, while both browsers look for pictures in the same folder. Drawing a page calls back
 * into loadResource for what its HTML refers to, and that override decides what is read.
 */
#include "page_view_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

#include "document_decoding.h"
#include "sapwick/files/picture_copy.h"

namespace sapwick {

namespace {

// A picture larger than this is not drawn: a page view needs no more.
constexpr std::uint64_t kLargestPicture = std::uint64_t{64} << 20;

QLabel* AddHeading(QGridLayout& grid, const std::string& text, int column) {
    auto* heading = new QLabel(QString::fromStdString(text));
    // Left to itself a QLabel guesses the format, and a heading with something like "<b>" in it
    // could be drawn as markup.
    heading->setTextFormat(Qt::PlainText);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    grid.addWidget(heading, 0, column);
    return heading;
}

PageBrowser* AddPage(QGridLayout& grid, const PageView& view, std::string_view bytes,
                     std::string_view charset, int column) {
    // Made without a parent: the grid is already the dialog's layout, so addWidget hands the page
    // to the dialog, which deletes it.
    auto* page = new PageBrowser(view.folder, nullptr);
    page->setHtml(DecodeDocumentBytes(bytes, charset));
    grid.addWidget(page, 1, column);
    return page;
}

}  // namespace

PageBrowser::PageBrowser(std::filesystem::path folder, QWidget* parent)
    : QTextBrowser(parent), folder_(std::move(folder)) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant PageBrowser::loadResource(int type, const QUrl& name) {
    // Only pictures, only by a path relative to the document: no address, no absolute path.
    if (type != QTextDocument::ImageResource || !name.isRelative() || !name.host().isEmpty()) {
        return {};
    }
    // path() leaves out a query or fragment and decodes percent escapes, so "a%20b.gif" becomes "a
    // b.gif"; encodeName then gives the bytes the file system uses.
    const std::filesystem::path relative = QFile::encodeName(name.path()).toStdString();
    // An empty path would name the folder itself, and joining an absolute one with "/" would
    // discard folder_.
    if (relative.empty() || relative.is_absolute()) return {};
    const std::optional<std::string> bytes =
        ReadPicture(folder_, folder_ / relative, kLargestPicture);
    if (!bytes) return {};
    return QByteArray::fromStdString(*bytes);
}

PageViewWindow::PageViewWindow(QWidget& parent, const PageView& view) : QDialog(&parent) {
    setWindowTitle(QString::fromStdString(view.caption));
    auto* grid = new QGridLayout(this);
    beforeHeading_ = AddHeading(*grid, view.beforeHeading, 0);
    afterHeading_ = AddHeading(*grid, view.afterHeading, 1);
    before_ = AddPage(*grid, view, view.original, view.originalCharset, 0);
    after_ = AddPage(*grid, view, view.result, view.resultCharset, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so the box emits rejected, not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 2, 0, 1, 2);
    resize(960, 640);
}

}  // namespace sapwick
