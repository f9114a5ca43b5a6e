/*
 * Copies a body and puts a placeholder paragraph into cells that close right after their start
 * tag; from marks the first byte not yet copied.
 */
#include "table_cells.h"

#include "text.h"

namespace sapwick {

void RepairTableCellsInto(std::string_view body, std::string& out) {
    std::size_t from = 0;
    for (std::size_t cell = FindPattern(body, "<td"); cell != std::string_view::npos;
         cell = FindPattern(body, "<td", from)) {
        const std::size_t end = body.find('>', cell);
        if (end == std::string_view::npos) break;  // no end to the start tag: copied as it is
        out.append(body.substr(from, end + 1 - from));
        from = end + 1;
        // At the end of body, from equals its size, which compare accepts as an empty rest.
        if (body.compare(from, 5, "</td>") == 0) out.append("<p>&nbsp;</p>");
    }
    out.append(body.substr(from));
}

void RepairTableCells(std::string& body) {
    std::string out;
    out.reserve(body.size());
    RepairTableCellsInto(body, out);
    body.swap(out);
}

}  // namespace sapwick
