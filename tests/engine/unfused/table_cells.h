// Table cell repair: an empty table cell gets a placeholder paragraph.
#pragma once

#include <string>
#include <string_view>

namespace sapwick::unfused {

inline constexpr std::string_view kCellPlaceholder = "<p>&nbsp;</p>";

// Puts "<p>&nbsp;</p>" after every cell start tag directly followed by "</td>" in text from
// from on (the body behind the head). Done in place: text grows within its capacity when that
// suffices.
void RepairTableCells(std::string& text, std::size_t from = 0);

}  // namespace sapwick::unfused
