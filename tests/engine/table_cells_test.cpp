/*
 * Feeds small HTML strings to RepairTableCells, which edits its argument in place, and compares
 * the whole string afterwards. A cell is filled only when its end tag directly follows its start
 * tag, so a single blank between the two is enough to leave it alone.
 */
#include "table_cells.h"

#include <gtest/gtest.h>

namespace sapwick {
namespace {

TEST(RepairTableCellsTest, FillsCellsThatStandEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"<tr><td></td><td width=20></td></tr>",
         "<tr><td><p>&nbsp;</p></td><td width=20><p>&nbsp;</p></td></tr>"},
        {"<td><p>&nbsp;</p></td>", "<td><p>&nbsp;</p></td>"},
        {"<td> </td>", "<td> </td>"},
        {"no cells", "no cells"},
        {"x<td>", "x<td>"},
        {"<td x", "<td x"},
        {"<td></td><td", "<td><p>&nbsp;</p></td><td"},
    };
    for (const auto& [body, expected] : cases) {
        std::string text = body;
        RepairTableCells(text);
        EXPECT_EQ(text, expected) << body;
    }
}

TEST(RepairTableCellsTest, LeavesTheHeadInFrontAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"<td></td>", "<td></td><td><p>&nbsp;</p></td>"},
        {"no cells", "<td></td>no cells"},
        {"", "<td></td>"},
        {"<td></td><td<td></td>", "<td></td><td><p>&nbsp;</p></td><td<td><p>&nbsp;</p></td>"},
    };
    for (const auto& [body, expected] : cases) {
        for (const std::size_t spare : {0, 64}) {
            std::string text = std::string("<td></td>") + body;
            // Each fill adds 13 bytes. With 64 spare the two fills of the last case (26 bytes) fit
            // the reserved room; with 0 none is asked for.
            text.reserve(text.size() + spare);
            RepairTableCells(text, 9);
            EXPECT_EQ(text, expected) << body << " with " << spare << " bytes spare";
        }
    }
}

}  // namespace
}  // namespace sapwick
