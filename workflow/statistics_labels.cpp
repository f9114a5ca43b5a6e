/*
 * Turns the figures in app.state.Stats and the length of DocumentText into label texts for the
 * window. Totals and removed amounts both go through AddToCounter, so they stop at the ends of the
 * 64-bit range instead of wrapping. The single-document and batch functions write to the same
 * labels, TagCount and SizeAfter among them, so the last one called decides what these show.
 */
#include "statistics_labels.h"

#include <algorithm>
#include <limits>

#include "file_error_words.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/workflow/menu_checks.h"

namespace sapwick {

namespace {

// A document that grew gives a negative result: 100 before and 120 after is -20, and the label
// then shows the minus sign.
std::int64_t Difference(std::int64_t before, std::int64_t after) {
    std::int64_t difference = before;
    AddToCounter(difference, -after);
    return difference;
}

void SetCount(Application& app, WindowLabel label, const std::string& text, std::int64_t n) {
    app.window.SetLabel(label, text + std::to_string(n));
}

}  // namespace

void AddToCounter(std::int64_t& counter, std::int64_t amount) {
    constexpr std::int64_t high = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t low = std::numeric_limits<std::int64_t>::min();
    // The room left is tested before adding, because signed overflow is undefined. With counter at
    // high - 3 and an amount of 5, counter exceeds high - 5 and is set to high.
    if (amount > 0 && counter > high - amount) {
        counter = high;
    } else if (amount < 0 && counter < low - amount) {
        counter = low;
    } else {
        counter += amount;
    }
}

void AddToTotals(DocumentStats& stats, const DocumentFigures& figures) {
    AddToCounter(stats.BytesBefore, figures.bytesBefore);
    AddToCounter(stats.BytesAfter, figures.bytesAfter);
    AddToCounter(stats.TagsBefore, figures.tagsBefore);
    AddToCounter(stats.TagsAfter, figures.tagsAfter);
}

std::string TooLargeNotice(const UiStrings& strings, std::uintmax_t size) {
    return strings.ReasonTooLarge + ": " + std::to_string(size) + " " + strings.UnitBytes;
}

std::uintmax_t TooLargeSize(const DocumentOutcome& outcome) {
    // A size of 0 in the error means it names none, and outcome.size is used instead.
    return outcome.error && outcome.error->size != 0 ? outcome.error->size : outcome.size;
}

std::string ErrorText(const UiStrings& strings, const DocumentOutcome& outcome) {
    return outcome.error ? ReasonText(strings, *outcome.error) : std::string();
}

void ResetStatisticsLabels(Application& app) {
    const UiStrings& s = app.strings;
    app.window.SetLabel(WindowLabel::FileName, s.LabelFileName);
    app.window.SetLabel(WindowLabel::SizeBefore, s.LabelFileSize);
    app.window.SetLabel(WindowLabel::TagCount, s.LabelTagCount);
    app.window.SetLabel(WindowLabel::SizeAfter, s.LabelFileSize);
    app.window.SetLabel(WindowLabel::RemovedBytes, s.LabelRemovedBytes);
    app.window.SetLabel(WindowLabel::RemovedTags, s.LabelRemovedTags);
}

void ShowSingleStatistics(Application& app) {
    const UiStrings& s = app.strings;
    const DocumentStats& stats = app.state.Stats;
    const auto length = static_cast<std::int64_t>(app.state.DocumentText.size());
    SetCount(app, WindowLabel::TagCount, s.LabelTagCount, stats.TagsBefore);
    // This size is measured on the text now held, while the removed amounts below come from Stats.
    SetCount(app, WindowLabel::SizeAfter, s.LabelFileSize, length);
    SetCount(app, WindowLabel::RemovedTags, s.LabelRemovedTags,
             Difference(stats.TagsBefore, stats.TagsAfter));
    SetCount(app, WindowLabel::RemovedBytes, s.LabelRemovedBytes,
             Difference(stats.BytesBefore, stats.BytesAfter));
}

void ShowBatchTotals(Application& app, std::uint64_t filesOptimized) {
    const UiStrings& s = app.strings;
    const DocumentStats& stats = app.state.Stats;
    SetCount(app, WindowLabel::SizeBefore, s.LabelTotalSize, stats.BytesBefore);
    // filesOptimized is unsigned, so it is converted here and not through the signed parameter of
    // SetCount.
    app.window.SetLabel(WindowLabel::FilesOptimized,
                        s.LabelFilesOptimized + std::to_string(filesOptimized));
    SetCount(app, WindowLabel::TagCount, s.LabelTotalTags, stats.TagsBefore);
    SetCount(app, WindowLabel::RemovedTags, s.LabelTotalRemovedTags,
             Difference(stats.TagsBefore, stats.TagsAfter));
    SetCount(app, WindowLabel::SizeAfter, s.LabelTotalSize, stats.BytesAfter);
    SetCount(app, WindowLabel::RemovedBytes, s.LabelRemovedBytes,
             Difference(stats.BytesBefore, stats.BytesAfter));
}

void ShowFolderLabel(Application& app, const std::filesystem::path& folder) {
    app.window.SetLabel(WindowLabel::Folder, folder.string());
}

void ShowBatchDestination(Application& app) {
    // For a single document the label keeps the folder that NoteSavedPath put there.
    if (app.state.SingleDocument) return;
    const bool otherFolder = CheckedBatchMode(app.window) == BatchMode::OtherFolder;
    ShowFolderLabel(app, otherFolder ? app.state.BatchOutputFolder : app.state.SourceFolder);
}

void ShowPreview(Application& app) {
    const std::string& text = app.state.DocumentText;
    // The limit counts bytes, and substr shortens it for a smaller text. The view points into
    // DocumentText, while the charset is determined from the whole text, not just the part shown.
    const std::string_view shown = std::string_view(text).substr(0, kPreviewLimit);
    app.window.SetPreview(shown, DocumentCharset(text));
}

}  // namespace sapwick
