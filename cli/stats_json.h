// The JSON lines of --stats and --report: one record for each document, then the totals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document_task.h"
#include "sapwick/pipeline/document_figures.h"

namespace sapwick::cli {

// text as a JSON string. Bytes that are not UTF-8 text are written as "\udcXX" (XX the byte), so
// that any file name gives valid JSON and can be had back.
std::string JsonString(std::string_view text);

// What became of a document as its record says it: "stored", "skipped", "failed" or
// "verify_failed"; "copied" for an other file of --copy-other.
std::string_view RecordStatus(const DocumentReport& report);

// The record of one document, a line of JSON: {"file":..,"status":..} and, where they apply,
// "reason" (its reasons joined by "; "), "result" (the file written), the four figures
// "bytes_before", "bytes_after", "tags_before", "tags_after" (the sizes of the files as read and
// written), "pictures_copied", "pictures_skipped" and "warnings" (a list).
std::string DocumentRecordJson(std::string_view file, const DocumentReport& report);

// How many documents a run was given, stored, failed and left as they were on purpose.
struct DocumentCounts {
    std::int64_t files = 0;
    std::int64_t failed = 0;
    std::int64_t skipped = 0;
    bool verify = false;            // the results were checked (--verify)
    std::int64_t verifyFailed = 0;  // of the failed, those whose check failed
    std::int64_t stored = 0;
    std::int64_t picturesCopied = 0;
    std::int64_t picturesSkipped = 0;
    bool copies = false;      // other files were copied too (--copy-other)
    std::int64_t copied = 0;  // those that were
};

// {"files":N,"failed":N,"skipped":N,"bytes_before":N,"bytes_after":N,"tags_before":N,
// "tags_after":N,"stored":N,"pictures_copied":N,"pictures_skipped":N}, with "verify_failed":N
// after "skipped" when the results were checked and "copied":N at the end when other files were
// copied; the figures are those of the stored documents.
std::string TotalStatsJson(const DocumentCounts& counts, const DocumentFigures& totals);

}  // namespace sapwick::cli
