// The JSON lines of --stats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sapwick/pipeline/document_figures.h"

namespace sapwick::cli {

// text as a JSON string. Bytes that are not UTF-8 text are written as "\udcXX" (XX the byte), so
// that any file name gives valid JSON and can be had back.
std::string JsonString(std::string_view text);

// {"file":..,"bytes_before":N,"bytes_after":N,"tags_before":N,"tags_after":N}
std::string DocumentStatsJson(std::string_view file, const DocumentFigures& figures);

// How many documents a run was given, failed and left as they were on purpose.
struct DocumentCounts {
    std::int64_t files = 0;
    std::int64_t failed = 0;
    std::int64_t skipped = 0;
    bool verify = false;            // the results were checked (--verify)
    std::int64_t verifyFailed = 0;  // of the failed, those whose check failed
};

// {"files":N,"failed":N,"skipped":N,"bytes_before":N,"bytes_after":N,"tags_before":N,
// "tags_after":N}, with "verify_failed":N after "skipped" when the results were checked
std::string TotalStatsJson(const DocumentCounts& counts, const DocumentFigures& totals);

}  // namespace sapwick::cli
