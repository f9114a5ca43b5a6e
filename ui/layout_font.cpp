/*
 * Turns a cell height into a pixel-sized font: 13 gives (13 * 6 + 3) / 7 = 11.
 */
#include "layout_font.h"

#include <QStringList>

namespace sapwick {

QFont LayoutFont(int cellHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(PixelSizeForCellHeight(cellHeight));
    font.setBold(bold);
    return font;
}

}  // namespace sapwick
