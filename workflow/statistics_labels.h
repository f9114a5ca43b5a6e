// The statistics panel and the batch panel: labels composed of an interface text and a number,
// with nothing between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include <string>

#include "sapwick/pipeline/document_figures.h"
#include "sapwick/pipeline/document_pipeline.h"
#include "sapwick/workflow/commands.h"

namespace sapwick {

// Adds a figure to a counter; a total beyond its range stays at the largest (or smallest) value.
void AddToCounter(std::int64_t& counter, std::int64_t amount);

// The figures of one document added to the running totals.
void AddToTotals(DocumentStats& stats, const DocumentFigures& figures);

// A document too large for memory, named with its length: "too large to optimize: N bytes".
std::string TooLargeNotice(const UiStrings& strings, std::uintmax_t size);

// The length a TooLarge outcome names: the file's, where it was refused before it was measured.
std::uintmax_t TooLargeSize(const DocumentOutcome& outcome);

// Why a document went no further, as its file error says it in the interface's language: "" when
// it has none.
std::string ErrorText(const UiStrings& strings, const DocumentOutcome& outcome);

// The six statistics labels back to their bare texts (the start of Open).
void ResetStatisticsLabels(Application& app);

// The labels after a single document was optimized.
void ShowSingleStatistics(Application& app);

// The running totals of a batch, filesOptimized of its documents optimized and stored so far.
void ShowBatchTotals(Application& app, std::uint64_t filesOptimized);

// The folder label of the batch panel shows folder as it is held.
void ShowFolderLabel(Application& app, const std::filesystem::path& folder);

// The folder label of a listed batch shows where its results go: the chosen folder for
// OtherFolder, else the documents' own folder (AskEachFile shows the folder of each save).
void ShowBatchDestination(Application& app);

// The preview memo: at most the first PreviewLimit bytes of DocumentText.
void ShowPreview(Application& app);

inline constexpr std::size_t kPreviewLimit = 40000;

}  // namespace sapwick
