// Table cell repair: an empty table cell gets a placeholder paragraph.
#pragma once

#include <string>
#include <string_view>

namespace sapwick {

inline constexpr std::string_view kCellPlaceholder = "<p>&nbsp;</p>";

// Puts "<p>&nbsp;</p>" after every cell start tag of body directly followed by "</td>", and
// front in front of it all. Done in place: body grows within its capacity when that suffices.
void RepairTableCells(std::string& body, std::string_view front = {});

}  // namespace sapwick
