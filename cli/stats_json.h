// The JSON lines of --stats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document_figures.h"

namespace sapwick::cli {

std::string JsonString(std::string_view text);

// {"file":..,"bytes_before":N,"bytes_after":N,"tags_before":N,"tags_after":N}
std::string DocumentStatsJson(std::string_view file, const DocumentFigures& figures);

// {"files":N,"failed":N,"bytes_before":N,"bytes_after":N,"tags_before":N,"tags_after":N}
std::string TotalStatsJson(std::int64_t files, std::int64_t failed, const DocumentFigures& totals);

}  // namespace sapwick::cli
