// The fonts of the fixed layouts. The window and the About window were drawn for Arial at
// Windows sizes; Arial, or a face with Arial's metrics (Debian's Liberation Sans, which
// fontconfig puts in its place), makes every caption fit the label it was drawn for.
#pragma once

#include <QFont>

namespace sapwick {

// Font heights in the layouts are cell heights, as Windows sizes its fonts: the height of a
// character with its internal leading. Qt sizes a font by its em, about six sevenths of that.
constexpr int PixelSizeForCellHeight(int cellHeight) {
    return (cellHeight * 6 + 3) / 7;
}

// The plain labels: the 13-pixel cell the layouts were drawn for.
inline constexpr int kPlainFontCellHeight = 13;

// Arial (or its metric twin) at the given cell height.
QFont LayoutFont(int cellHeight, bool bold = false);

}  // namespace sapwick
