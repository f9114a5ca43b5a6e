// Table cell repair: an empty table cell gets a placeholder paragraph.
#pragma once

#include <string>
#include <string_view>

namespace sapwick {

// Appends body to out with "<p>&nbsp;</p>" after every cell start tag directly followed by
// "</td>".
void RepairTableCellsInto(std::string_view body, std::string& out);
void RepairTableCells(std::string& body);

}  // namespace sapwick
