#include "statistics_labels.h"

#include <algorithm>
#include <limits>

#include "sapwick/pipeline/code_page.h"

namespace sapwick {

namespace {

std::int32_t Clamped(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

std::int32_t Difference(std::int32_t before, std::int32_t after) {
    return Clamped(std::int64_t{before} - after);
}

void SetCount(Application& app, WindowLabel label, const std::string& text, std::int32_t n) {
    app.window.SetLabel(label, text + std::to_string(n));
}

}  // namespace

void AddToCounter(std::int32_t& counter, std::size_t amount) {
    const std::size_t capped =
        std::min<std::size_t>(amount, std::numeric_limits<std::int32_t>::max());
    counter = Clamped(std::int64_t{counter} + static_cast<std::int64_t>(capped));
}

void AddToCounter(std::int32_t& counter, std::int64_t amount) {
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    counter = Clamped(std::int64_t{counter} + std::clamp(amount, -limit, limit));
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
    return outcome.error && outcome.error->size != 0 ? outcome.error->size : outcome.size;
}

std::string ErrorText(const DocumentOutcome& outcome) {
    return outcome.error ? FileErrorText(*outcome.error) : std::string();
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
    std::int32_t length = 0;
    AddToCounter(length, app.state.DocumentText.size());
    SetCount(app, WindowLabel::TagCount, s.LabelTagCount, stats.TagsBefore);
    SetCount(app, WindowLabel::SizeAfter, s.LabelFileSize, length);
    SetCount(app, WindowLabel::RemovedTags, s.LabelRemovedTags,
             Difference(stats.TagsBefore, stats.TagsAfter));
    SetCount(app, WindowLabel::RemovedBytes, s.LabelRemovedBytes,
             Difference(stats.BytesBefore, stats.BytesAfter));
}

void ShowBatchTotals(Application& app, int filesDone) {
    const UiStrings& s = app.strings;
    const DocumentStats& stats = app.state.Stats;
    SetCount(app, WindowLabel::SizeBefore, s.LabelTotalSize, stats.BytesBefore);
    SetCount(app, WindowLabel::FilesOptimized, s.LabelFilesOptimized, filesDone);
    app.window.SetProgress(0);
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

void ShowPreview(Application& app) {
    const std::string& text = app.state.DocumentText;
    const std::string_view shown = std::string_view(text).substr(0, kPreviewLimit);
    app.window.SetPreview(shown, DocumentCharset(text));
}

}  // namespace sapwick
