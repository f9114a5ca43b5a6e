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

}  // namespace
}  // namespace sapwick
