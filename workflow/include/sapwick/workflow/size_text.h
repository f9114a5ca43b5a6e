// A size in bytes as a person reads it, in the interface's language.
#pragma once

#include <cstdint>
#include <string>

#include "sapwick/workflow/ui_strings.h"

namespace sapwick {

// "512 байт" below a kilobyte; above, in the largest binary unit that leaves a whole part, with
// one decimal: "3,6 КБ", "107,7 МБ" ("3.6 KB", "107.7 MB" in English).
std::string SizeText(const UiStrings& strings, std::uint64_t bytes);

}  // namespace sapwick
