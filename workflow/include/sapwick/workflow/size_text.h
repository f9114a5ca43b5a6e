// A size in bytes as a person reads it, in the interface's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sapwick/workflow/ui_strings.h"

namespace sapwick {

// "512 байт" below a kilobyte; above, in the largest binary unit that leaves a whole part, with
// one decimal: "3,6 КБ", "107,7 МБ" ("3.6 KB", "107.7 MB" in English).
std::string SizeText(const UiStrings& strings, std::uint64_t bytes);

// How far a run is, both in the unit of total: "1,2 из 40,1 МБ" ("1.2 of 40.1 MB").
std::string SizeOfText(const UiStrings& strings, std::uint64_t done, std::uint64_t total);

}  // namespace sapwick
