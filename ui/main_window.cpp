/*
 * Builds the main window and joins it to the workflow in both directions: buttons, menu and drops
 * start commands on app_, and app_ refers back to the window, whose methods show texts, run
 * dialogs and report progress. Drops and path lists meet in OpenSorted, and OpenPages then has
 * RunOpenDialog answer with those pages instead of a dialog. Three flags steer a run: optimizing_
 * spans Optimize, batchRunning_ follows SetBatchRunning, and stopRequested_ collects the Stop
 * button, Escape, the save dialog's stop button and an attempt to close the window.
 */
#include "main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "batch_results_window.h"
#include "document_decoding.h"
#include "eliding_label.h"
#include "files_to_open.h"
#include "layout_font.h"
#include "manual.h"
#include "menu_handlers.h"
#include "page_view_window.h"
#include "pending_input.h"
#include "sapwick/files/file_problem.h"
#include "sapwick/workflow/menu_items.h"
#include "sapwick/workflow/recent_files.h"
#include "sapwick/workflow/system_messages.h"

namespace sapwick {

namespace {

// File names cross WindowPort as native bytes (UTF-8 here).
std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromNative(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Returns a reference into strings, so it is valid only as long as they are and changes with them.
const std::string& RefusalText(const UiStrings& strings, RefusalReason reason) {
    switch (reason) {
        case RefusalReason::NotFound:
            return strings.ReasonNotFound;
        case RefusalReason::NotAPage:
            return strings.ReasonNotAPage;
        case RefusalReason::NotLocal:
            return strings.ReasonNotLocal;
        case RefusalReason::OtherFolder:
            break;
    }
    return strings.ReasonOtherFolder;
}

// Ctrl+O, Ctrl+S and F1 on the menu items, Ctrl+Enter (either Enter key) on Optimize.
void AddShortcuts(MainMenu& menu, QPushButton& optimize, QWidget& window) {
    menu.Item(menu_item::kOpen).setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menu.Item(menu_item::kSave).setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menu.Item(menu_item::kHelp).setShortcut(QKeySequence(Qt::Key_F1));
    // The main Enter key is Key_Return; the keypad's is Key_Enter, which is taken both with and
    // without the keypad modifier.
    const QKeyCombination optimizeKeys[] = {
        QKeyCombination(Qt::ControlModifier, Qt::Key_Return),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Enter),
        QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter),
    };
    for (const QKeyCombination keys : optimizeKeys) {
        auto* shortcut = new QShortcut(QKeySequence(keys), &window);
        // Going through click() keeps the button's rule: while Optimize is disabled the shortcut
        // does nothing.
        QObject::connect(shortcut, &QShortcut::activated, &optimize, &QPushButton::click);
    }
}

}  // namespace

// One path is returned whole; several become their folder and then the bare names, separated by
// "\r". /d/a.htm and /d/b.htm give "/d\ra.htm\rb.htm". The list must not be empty, and the folder
// is taken from the first path alone, so all of them must lie in it.
std::string JoinChosenFiles(const QStringList& paths) {
    if (paths.size() == 1) return NativePath(paths.front());
    std::string joined = NativePath(QFileInfo(paths.front()).absolutePath());
    for (const QString& path : paths)
        joined += '\r' + NativePath(QFileInfo(path).fileName());
    return joined;
}

QUrl AddressUrl(const QString& pathOrAddress) {
    QUrl url(pathOrAddress);
    // A one-letter scheme is a drive ("C:"), not an address.
    if (url.isValid() && url.scheme().size() > 1) return url;
    // Whatever has no scheme is taken as a file, and a relative path is resolved against the
    // working folder.
    return QUrl::fromLocalFile(QFileInfo(pathOrAddress).absoluteFilePath());
}

MainWindow::MainWindow(Desktop& desktop, std::filesystem::path executableFolder,
                       InterfaceLanguage systemLanguage)
    : desktop_(desktop),
      app_{*this, AppState{}, UiStrings{}, std::move(executableFolder), systemLanguage} {
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    move(146, 84);
    // The face and size the fixed layout was drawn for, so that the captions fit their labels.
    setFont(LayoutFont(kPlainFontCellHeight));

    // The menu must exist before the recent files, which are put into the submenu of its first
    // item.
    menu_ = std::make_unique<MainMenu>(*menuBar());
    recentFiles_ = std::make_unique<RecentFilesMenu>(
        *menu_->Item(0).menu(), &menu_->Item(menu_item::kLanguage),
        [this](const QString& path) { OpenFiles({path}); });
    menu_->OnClick([this](int item) { OnMenuItem(*this, item); });

    auto* client = new QWidget(this);
    setCentralWidget(client);
    controls_ = BuildControls(*client, *statusBar());
    // The status bar's height is taken off, so that client area and status bar together come to
    // kClientHeight.
    client->setFixedSize(kClientWidth, kClientHeight - statusBar()->sizeHint().height());

    QObject::connect(controls_.optimize, &QPushButton::clicked, this, [this] { Optimize(); });
    AddShortcuts(*menu_, *controls_.optimize, *this);
    setAcceptDrops(true);
    QObject::connect(controls_.browse, &QPushButton::clicked, this,
                     [this] { BrowseCommand(app_); });
    QObject::connect(controls_.stop, &QPushButton::clicked, this, [this] {
        stopRequested_ = true;
        controls_.stop->setEnabled(false);  // the document on hand is finished first
    });
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // the window cannot be resized
}

MainWindow::~MainWindow() = default;

// Runs the command to its end before returning. Input that piled up meanwhile is thrown away, so
// that clicks made during the run do not act on its outcome. A close asked for during a batch was
// only noted by closeEvent and is carried out here, when the command no longer uses the window.
void MainWindow::Optimize() {
    optimizing_ = true;
    OptimizeCommand(app_);
    optimizing_ = false;
    DiscardPendingInput();
    if (closeAfterRun_) close();
}

// Passes the language to Qt's own texts, the system messages and the desktop's dialogs, and keeps
// it for finding manual pages. The strings in app_ are not filled here.
void MainWindow::UseLanguage(InterfaceLanguage language) {
    language_ = language;
    qtTranslations_.Use(language);
    UseSystemMessages(language);
    desktop_.UseLanguage(language);
}

void MainWindow::OpenManualPage(std::string_view page) {
    if (const auto path = ManualPage(app_.executableFolder, language_, page)) {
        // A page that exists but cannot be opened is reported by this call, so the notice below is
        // for a missing page only.
        OpenWithAssociatedProgram(path->string());
        return;
    }
    // The notice names the place in the first of the manual folders as the one where the page was
    // expected.
    const std::filesystem::path expected =
        ManualFolders(app_.executableFolder).front() / ManualLanguageFolder(language_) / page;
    ShowMessage(app_.strings.MsgManualNotFound + "\r\n" + expected.string());
}

// Any files are taken, so that those the window cannot open are named with the reason.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!optimizing_ && event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    // The mime data belongs to the event, so the files are sorted now and the delayed call gets
    // its own list.
    FilesToOpen files = DroppedFiles(*event->mimeData());
    // Both lists are empty when the drop held no addresses; refused files alone still count, as
    // they are to be named.
    if (optimizing_ || (files.pages.isEmpty() && files.refused.empty())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so that the program the files came from is not kept
    // waiting by a notice of Open.
    QTimer::singleShot(0, this, [this, files = std::move(files)] { OpenSorted(files); });
}

// Needs at least one page. Pages that arrive during a run are dropped, not kept for later.
void MainWindow::OpenPages(const QStringList& pages) {
    // A drop queued before a run would open its pages in the middle of it.
    if (optimizing_) return;
    // The dialogs go on from where the files came from, as they do from their own last folder.
    desktop_.SetLastFolder(QFileInfo(pages.front()).absolutePath());
    KeepDialogFolder();
    // While this list is filled, RunOpenDialog returns it without asking; it is emptied after the
    // command so that the next Open shows the dialog again.
    pagesToOpen_ = pages;
    OpenCommand(app_);
    pagesToOpen_.clear();
}

// The dialog methods call this before they look at the answer, so the folder is noted after a
// cancelled dialog too.
void MainWindow::KeepDialogFolder() {
    NoteLastFolder(app_, NativePath(desktop_.LastFolder()));
}

void MainWindow::OpenFiles(const QStringList& paths) {
    OpenSorted(SortFilesToOpen(paths));
}

// Opens the pages first and then names all refused files in a single notice, so one bad file does
// not hold back the rest.
void MainWindow::OpenSorted(const FilesToOpen& sorted) {
    if (!sorted.pages.isEmpty()) OpenPages(sorted.pages);
    if (sorted.refused.empty()) return;
    std::vector<FileProblem> problems;
    for (const RefusedFile& file : sorted.refused) {
        problems.push_back({file.path.toStdString(), RefusalText(app_.strings, file.reason)});
    }
    ShowMessage(ProblemNotice(app_.strings.MsgNotOpened, problems));
}

void MainWindow::BeforeAskingDuringARun() {
    // A key pressed while the documents were optimized must not answer the question.
    if (optimizing_) DiscardPendingInput();
}

void MainWindow::SetLabel(WindowLabel label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    QLabel* target = nullptr;
    switch (label) {
        case WindowLabel::FileName:
            // The two eliding labels get the whole text through SetFullText; a plain setText would
            // be lost at the next resize, when they elide their stored text anew.
            controls_.fileName->SetFullText(shown);
            return;
        case WindowLabel::Folder:
            controls_.folder->SetFullText(shown);
            return;
        case WindowLabel::SizeBefore:
            target = controls_.sizeBefore;
            break;
        case WindowLabel::TagCount:
            target = controls_.tagCount;
            break;
        case WindowLabel::SizeAfter:
            target = controls_.sizeAfter;
            break;
        case WindowLabel::RemovedBytes:
            target = controls_.removedBytes;
            break;
        case WindowLabel::RemovedTags:
            target = controls_.removedTags;
            break;
        case WindowLabel::FilesChosen:
            target = controls_.filesChosen;
            break;
        case WindowLabel::FilesOptimized:
            target = controls_.filesOptimized;
            break;
    }
    // Used without a check, so a new WindowLabel needs a case above.
    target->setText(shown);
}

void MainWindow::SetStatus(StatusPanel panel, const std::string& text) {
    ElidingLabel* target =
        panel == StatusPanel::Format ? controls_.formatPanel : controls_.statePanel;
    target->SetFullText(QString::fromStdString(text));
}

void MainWindow::SetButtonEnabled(WindowButton button, bool enabled) {
    (button == WindowButton::Optimize ? controls_.optimize : controls_.browse)->setEnabled(enabled);
}

void MainWindow::SetVisible(WindowPart part, bool visible) {
    QWidget* target = nullptr;
    switch (part) {
        case WindowPart::Preview:
            target = controls_.preview;
            break;
        case WindowPart::FileList:
            target = controls_.fileList;
            break;
        case WindowPart::BatchPanel:
            target = controls_.batchPanel;
            break;
    }
    target->setVisible(visible);
}

void MainWindow::SetPreview(std::string_view documentBytes, std::string_view charset) {
    // Replaces the whole preview; as plain text, the document's tags are shown and not rendered.
    controls_.preview->setPlainText(DecodeDocumentBytes(documentBytes, charset));
}

void MainWindow::ClearFileList() {
    controls_.fileList->clear();
}

void MainWindow::AddFileListEntry(const std::string& name) {
    // Constructing the entry with the list appends it and makes the list its owner, so
    // ClearFileList frees it.
    auto* entry = new QListWidgetItem(QString::fromStdString(name), controls_.fileList);
    entry->setToolTip(entry->text());  // a long name is elided in the list
}

std::vector<std::string> MainWindow::FileListEntries() const {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(controls_.fileList->count()));
    for (int row = 0; row < controls_.fileList->count(); ++row) {
        // These are the full names: the list shortens them only in drawing.
        entries.push_back(controls_.fileList->item(row)->text().toStdString());
    }
    return entries;
}

std::optional<std::string> MainWindow::RunOpenDialog() {
    // Pages from a drop or a path list stand in for the dialog's answer, in the same joined form.
    if (!pagesToOpen_.isEmpty()) return JoinChosenFiles(pagesToOpen_);
    const std::optional<QStringList> paths = desktop_.ChooseFilesToOpen(*this);
    KeepDialogFolder();
    if (!paths || paths->isEmpty()) return std::nullopt;
    return JoinChosenFiles(*paths);
}

std::optional<std::string> MainWindow::RunSaveDialog(const std::string& documentName) {
    BeforeAskingDuringARun();
    bool stopped = false;
    // An empty caption means no stop button, so only a batch offers one.
    const QString stop =
        batchRunning_ ? QString::fromStdString(app_.strings.ButtonStopBatch) : QString();
    const std::optional<QString> path =
        desktop_.ChooseFileToSave(*this, FromNative(documentName), stop, &stopped);
    // Noted before the path is looked at, since a stop may come without one.
    if (stopped) stopRequested_ = true;
    KeepDialogFolder();
    if (!path) return std::nullopt;
    return NativePath(*path);
}

std::optional<std::string> MainWindow::RunFolderDialog() {
    BeforeAskingDuringARun();
    const std::optional<QString> folder = desktop_.ChooseFolder(*this);
    KeepDialogFolder();
    if (!folder) return std::nullopt;
    return NativePath(*folder);
}

bool MainWindow::IsChecked(int menuItem) const {
    return menu_->IsChecked(menuItem);
}

void MainWindow::CheckRadio(int menuItem) {
    menu_->CheckRadio(menuItem);
}

void MainWindow::ShowMessage(const std::string& text) {
    // A notice of the start-up (the settings file) comes once the window stands behind it.
    if (!shownOnce_) {
        // Kept in order until showEvent hands them back to this method.
        noticesBeforeShown_.push_back(text);
        return;
    }
    BeforeAskingDuringARun();
    desktop_.ShowNotice(QString::fromStdString(text));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    // Set before the notices are replayed; otherwise ShowMessage would queue them again. Later
    // show events, as after the window was hidden, return above.
    shownOnce_ = true;
    // Once the window is painted, not over the empty screen.
    QTimer::singleShot(0, this, [this] {
        std::vector<std::string> notices;
        notices.swap(noticesBeforeShown_);
        for (const std::string& notice : notices)
            ShowMessage(notice);
    });
}

void MainWindow::SetProgress(int position) {
    // Out-of-range positions are pulled to the nearest end, and an unchanged value returns early
    // to save a repaint.
    const int value = std::clamp(position, 0, kProgressMaximum);
    if (value == controls_.progress->value()) return;
    controls_.progress->setValue(value);
    // Painted at once: while a document is optimized the window handles no events at all, so
    // that no click can change the formatting level half way.
    controls_.progress->repaint();
}

void MainWindow::ShowPageView(const PageView& view) {
    PageViewWindow window(*this, view);
    // The view is a local object, so it must not be used once its modal run has returned.
    desktop_.RunModal(window);
}

void MainWindow::SetRecentFiles(const std::vector<std::string>& paths) {
    recentFiles_->SetFiles(paths);
}

void MainWindow::SetBatchRunning(bool running) {
    batchRunning_ = running;
    // Cleared only at the start, so a stop can still be read after the batch has ended.
    if (running) stopRequested_ = false;
    // Stop takes Browse's place, which has nothing to open while a batch runs.
    controls_.browse->setVisible(!running);
    controls_.stop->setVisible(running);
    // The click on Stop disabled it, so each batch has to enable it afresh.
    controls_.stop->setEnabled(running);
    // The range comes before the value, and both change at the start and at the end, as a batch
    // counts on a scale of its own.
    controls_.progress->setRange(0, running ? kBatchProgressMaximum : kProgressMaximum);
    controls_.progress->setValue(0);
}

void MainWindow::SetBatchProgress(std::uint64_t done, std::uint64_t total) {
    // Multiplied before dividing, since done / total in whole numbers would stay 0 until the end:
    // 3 of 8 gives three eighths of the maximum, rounded down. An empty batch stays at 0 instead
    // of dividing by zero.
    const auto value = total == 0 ? 0 : static_cast<int>(done * kBatchProgressMaximum / total);
    if (value != controls_.progress->value()) controls_.progress->setValue(value);
    // Painted as it goes, and Stop or Escape taken as soon as they come.
    HandlePendingInputFor(*controls_.stop);
}

bool MainWindow::StopRequested() {
    // Waiting input is handled first, so that a click on Stop made a moment ago already counts in
    // the answer.
    if (batchRunning_) HandlePendingInputFor(*controls_.stop);
    return stopRequested_;
}

void MainWindow::ShowBatchResults(const BatchResults& results) {
    BatchResultsWindow window(*this, app_.strings, results);
    desktop_.RunModal(window);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (batchRunning_ && event->key() == Qt::Key_Escape) {
        // Goes through the button, so Escape does the same as a click; once Stop is disabled,
        // further presses are swallowed without effect.
        controls_.stop->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!batchRunning_) {
        QMainWindow::closeEvent(event);
        return;
    }
    // During a batch, closing only asks for a stop: the window stays, as the running command still
    // works with it, and Optimize closes it afterwards.
    stopRequested_ = true;
    closeAfterRun_ = true;
    event->ignore();
}

// Returns whether a program was started; the user has already been told of a failure, so callers
// need no notice of their own.
bool MainWindow::OpenWithAssociatedProgram(const std::string& pathOrAddress) {
    if (desktop_.OpenAddress(AddressUrl(FromNative(pathOrAddress)))) return true;
    ShowMessage(app_.strings.MsgCannotOpen + "\r\n" + pathOrAddress);
    return false;
}

}  // namespace sapwick
