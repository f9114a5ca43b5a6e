#include "about.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "about_contents.h"
#include "desktop.h"
#include "layout_font.h"
#include "link_label.h"
#include "text_colour.h"

namespace sapwick {

namespace {

constexpr QColor kNavy(0, 0, 128);

// A dialog with a title and a close box only: no minimize box (window managers such as openbox
// minimize the main window along with it), no maximize box.
constexpr Qt::WindowFlags kAboutWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

struct FontStyle {
    int cellHeight = 0;  // 0: the window's own
    bool bold = false;
};

// The window's font height is 14.
constexpr int kWindowCellHeight = 14;

// A height of 0 falls back to the window's: {0, true} gives 14 in bold, while {20, true} keeps its
// 20.
void ApplyFont(QWidget& widget, FontStyle style) {
    widget.setFont(
        LayoutFont(style.cellHeight > 0 ? style.cellHeight : kWindowCellHeight, style.bold));
}

// A label that takes the size of its text.
QLabel* AddLabel(QWidget& panel, const char* text, int left, int top, FontStyle style = {}) {
    auto* label = new QLabel(QString::fromUtf8(text), &panel);
    label->setTextFormat(Qt::PlainText);
    // The font is set before adjustSize, which measures the text in the font the label has at that
    // moment.
    ApplyFont(*label, style);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A word-wrapping label of a fixed size.
QLabel* AddWrappingLabel(QWidget& panel, const char* text, QRect geometry, FontStyle style = {}) {
    QLabel* label = AddLabel(panel, text, geometry.left(), geometry.top(), style);
    label->setWordWrap(true);
    // Replaces the single-line size AddLabel gave it, so the text wraps within the given width.
    label->setGeometry(geometry);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget& parent, InterfaceLanguage language,
                         const ManualPageOpener& openPage)
    : QDialog(&parent, kAboutWindowFlags) {
    const about::Texts& texts = about::TextsIn(language);
    setWindowTitle(QString::fromUtf8(texts.caption));
    ApplyFont(*this, {kWindowCellHeight, false});
    setFixedSize(288, 237);
    move(356, 222);

    auto* panel = new QWidget(this);
    panel->setGeometry(0, 0, 288, 199);
    SetTextColour(*panel, Qt::black);

    QLabel* title = AddLabel(*panel, texts.title, 48, 16, {20, true});
    SetTextColour(*title, kNavy);
    QLabel* years = AddLabel(*panel, texts.releaseYears, 108, 56);
    QLabel* terms = AddLabel(*panel, texts.distributionTerms, 112, 40, {16, false});
    QLabel* heading = AddLabel(*panel, "", 104, 48, {16, true});
    SetTextColour(*heading, kNavy);
    QLabel* credit = AddWrappingLabel(*panel, texts.credit, QRect(40, 72, 217, 41));
    credit->setAlignment(Qt::AlignCenter);

    const auto addLink = [&](const about::Link& target, int left, int top) {
        const char* page = target.page;
        auto* link = new LinkLabel(
            QString::fromUtf8(target.caption), [openPage, page] { openPage(page); }, panel);
        link->move(left, top);
        link->adjustSize();
        links_.push_back(link);
        return link;
    };
    LinkLabel* manual = addLink(texts.manual, 88, 112);
    AddWrappingLabel(*panel, texts.manualPages, QRect(24, 136, 117, 33), {0, true});
    for (int i = 0; i < 3; ++i) {
        addLink(texts.pages[i], 160, 136 + 16 * i);
    }
    // Texts of either language stand in the middle, as the Russian ones were placed.
    for (QWidget* centred : std::initializer_list<QWidget*>{title, years, terms, credit, manual}) {
        centred->move((panel->width() - centred->width()) / 2, centred->y());
    }

    ok_ = new QPushButton(QString::fromUtf8(texts.ok), this);
    ok_->setGeometry(104, 208, 89, 25);
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { done(kOkResult); });

    // The window manager keeps it above the main window and treats the two as one.
    winId();
    if (QWindow* owner = parent.window()->windowHandle()) windowHandle()->setTransientParent(owner);
}

void AboutWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Restoring the window is a state change as well, but it is no longer minimized then, so this
    // does not repeat itself.
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    // Put off until control is back in the event loop, after the current change has been handled.
    // With this as the context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Clears the minimized flag alone and keeps the other states.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        activateWindow();
    });
}

int ShowAbout(QWidget& parent, Desktop& desktop, InterfaceLanguage language,
              const ManualPageOpener& openPage) {
    AboutWindow about(parent, language, openPage);
    if (const QScreen* screen = parent.screen()) {
        QRect centred = about.frameGeometry();
        centred.moveCenter(screen->availableGeometry().center());
        about.move(centred.topLeft());
    }
    return desktop.RunModal(about);
}

}  // namespace sapwick
