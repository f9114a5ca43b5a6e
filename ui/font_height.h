// Font heights in the window layouts are cell heights, as Windows sizes its fonts: the height of
// a character with its internal leading. Qt sizes a font by its em, about six sevenths of that.
#pragma once

namespace sapwick {

constexpr int PixelSizeForCellHeight(int cellHeight) {
    return (cellHeight * 6 + 3) / 7;
}

// The plain labels: the platform's face at the 13-pixel cell the layouts were drawn for.
inline constexpr int kPlainFontCellHeight = 13;

}  // namespace sapwick
