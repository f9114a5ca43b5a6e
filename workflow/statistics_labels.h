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

// Adds a byte count to a 32-bit counter; a total beyond its range stays at the largest value.
void AddToCounter(std::int32_t& counter, std::size_t amount);

// The same for a figure that may be negative or beyond 32 bits.
void AddToCounter(std::int32_t& counter, std::int64_t amount);

// The figures of one document added to the running totals.
void AddToTotals(DocumentStats& stats, const DocumentFigures& figures);

// A document too large for memory, named with its length: "too large to optimize: N bytes".
std::string TooLargeNotice(const UiStrings& strings, std::uintmax_t size);

// The length a TooLarge outcome names: the file's, where it was refused before it was measured.
std::uintmax_t TooLargeSize(const DocumentOutcome& outcome);

// Why a document went no further, as its file error says it: "" when it has none.
std::string ErrorText(const DocumentOutcome& outcome);

// The six statistics labels back to their bare texts (the start of Open).
void ResetStatisticsLabels(Application& app);

// The labels after a single document was optimized.
void ShowSingleStatistics(Application& app);

// The running totals after filesDone documents of a batch.
void ShowBatchTotals(Application& app, int filesDone);

// The folder label of the batch panel shows folder as it is held.
void ShowFolderLabel(Application& app, const std::filesystem::path& folder);

// The preview memo: at most the first PreviewLimit bytes of DocumentText.
void ShowPreview(Application& app);

inline constexpr std::size_t kPreviewLimit = 40000;

}  // namespace sapwick
