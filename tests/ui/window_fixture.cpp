/*
 * Builds the surroundings of a window test and drives the window as a user would. SetUp copies the
 * sample into a temporary folder and starts the window; tests then queue dialog answers and click
 * through the helpers, and TearDown fails a test that left an answer unused. StartWindow can be
 * called again within a test to act as a restart, since the folders and the scripted desktop
 * outlive the window.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "batch_results_window.h"
#include "start_up.h"

namespace sapwick::testing {

QString Qt(const fs::path& path) {
    return QString::fromStdString(path.string());
}

std::string ReadBytes(const fs::path& path) {
    // Binary mode keeps "\r\n" as it is on platforms that translate line ends; the tests compare
    // exact bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string TextOf(const QLabel* label) {
    return label->text().toStdString();
}

std::string TextOf(const ElidingLabel* label) {
    return label->FullText().toStdString();
}

std::string TextOf(const QAbstractButton* button) {
    return button->text().toStdString();
}

Optimization OptimizedAt(FormattingLevel level, std::string text) {
    OptimizeOptions options;
    options.level = level;
    Optimization result;
    // The document is rewritten in place, so the by-value parameter serves as the working copy and
    // is moved into the result afterwards.
    result.counters = OptimizeDocument(text, options);
    EXPECT_EQ(result.counters.status, OptimizeStatus::Optimized);
    result.text = std::move(text);
    return result;
}

void WindowTest::SetUp() {
    ASSERT_TRUE(executableFolder_.isValid() && documents_.isValid());
    const fs::path examples = fs::path(SAPWICK_SOURCE_DIR) / "examples";
    fs::copy(examples / "sample.htm", Sample());
    fs::copy(examples / "sample_files", Documents() / "sample_files");
    StartWindow();
}

void WindowTest::TearDown() {
    window_.reset();
    EXPECT_TRUE(desktop.openAnswers.empty()) << "open dialogs left unasked";
    EXPECT_TRUE(desktop.saveAnswers.empty()) << "save dialogs left unasked";
    EXPECT_TRUE(desktop.folderAnswers.empty()) << "folder dialogs left unasked";
}

void WindowTest::StartWindow() {
    // Destroys the old window before the new one is built; the assignment alone would have both
    // alive during construction.
    window_.reset();
    window_ = std::make_unique<MainWindow>(WindowDesktop(), ExecutableFolder(), systemLanguage);
    StartUp(*window_);
    window_->show();
    QApplication::processEvents();  // the offscreen platform exposes the window
}

fs::path WindowTest::CopySample(const std::string& name) const {
    fs::path copy = Documents() / (name + ".htm");
    fs::copy(Sample(), copy);
    return copy;
}

void WindowTest::InstallManual() const {
    // The pages lie in a folder per language, so the copy has to be recursive.
    fs::copy(fs::path(SAPWICK_SOURCE_DIR) / "docs" / "manual", ExecutableFolder() / "manual",
             fs::copy_options::recursive);
}

QUrl WindowTest::ManualPageUrl(const std::string& language, const std::string& page) const {
    return QUrl::fromLocalFile(Qt(ExecutableFolder() / "manual" / language / page));
}

void WindowTest::KeepBatchResults() {
    desktop.modalScript = [this](QDialog& dialog) {
        auto* window = dynamic_cast<BatchResultsWindow*>(&dialog);
        // A failed assertion leaves just this lambda; the dialog then closes with result 0 and the
        // test goes on.
        ASSERT_NE(window, nullptr) << "another window than the list at the end of a batch";
        batchSummary = window->Summary().text();
        // Each batch replaces the rows of the one before.
        batchRows.clear();
        for (int row = 0; row < window->List().topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *window->List().topLevelItem(row);
            batchRows.push_back(item.text(0) + " | " + item.text(1));
        }
        window->OkButton().click();
    };
}

void WindowTest::ClickItem(int item) {
    window_->menu().Item(item).trigger();
}

void WindowTest::ClickOptimize() {
    // A click on a disabled button does nothing, so the state is checked first to make the cause
    // plain.
    ASSERT_TRUE(Controls().optimize->isEnabled());
    Controls().optimize->click();
}

void WindowTest::ClickBrowse() {
    ASSERT_TRUE(Controls().browse->isEnabled());
    Controls().browse->click();
}

void WindowTest::OpenFiles(const std::vector<fs::path>& paths) {
    QStringList answer;
    for (const fs::path& path : paths)
        answer.push_back(Qt(path));
    // Queued before the click, because the menu item asks for its answer at once.
    desktop.openAnswers.push_back(answer);
    ClickItem(menu_item::kOpen);
}

}  // namespace sapwick::testing
