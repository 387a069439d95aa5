/*
 * Converts between palette cells and tile values by arithmetic alone, with no stored table. Both
 * directions go through a row-major cell index, and the page's column and row counts decide which
 * cells exist. TileValueAt and FindTileValue hold the same offsets in opposite directions, so a
 * change to one needs the other.
 */
#include "TOV_RT/TilePalette.h"

namespace {

constexpr int32_t kColumns = 6;
constexpr int32_t kUnshaped = 49;

bool OnPage(int32_t page, int32_t column, int32_t row)
{
    return column >= 0 && column < PaletteColumns(page) && row >= 0 && row < PaletteRows(page);
}

TPoint CellOfIndex(int32_t page, int32_t index)
{
    // A negative index can still divide to row 0, hence the separate sign test below.
    const TPoint cell{index % kColumns, index / kColumns};
    return index >= 0 && OnPage(page, cell.X, cell.Y) ? cell : TPoint{-1, -1};
}

}  // namespace

int32_t PaletteColumns(int32_t page) { return page >= 0 && page <= 2 ? kColumns : 0; }

int32_t PaletteRows(int32_t page)
{
    switch (page) {
    case 0: return 27;
    case 1:
    case 2: return 24;
    default: return 0;
    }
}

int32_t TileValueAt(int32_t page, int32_t column, int32_t row)
{
    if (!OnPage(page, column, row))
        return -1;
    const int32_t index = column + kColumns * row;
    if (page != 0)
        return index + 10000;
    if (index < 3)
        return index * 1000 + kUnshaped;
    if (index < 6)
        return (index - 3) * 50 + 3000;
    if (index < 18)
        return (index - 6) * 50 + 4000 + kUnshaped;
    // 4982 is 5000 - 18, so index 18 gives 5000 and the last cell, 161, gives 5143.
    return index + 4982;
}

TPoint FindTileValue(int32_t page, int32_t value)
{
    if (page != 0)
        return value >= 10000 ? CellOfIndex(page, value - 10000) : TPoint{-1, -1};
    if (value < 0)
        return {-1, -1};
    if (value < 3000)
        return {value / 1000, 0};
    if (value < 4000) {
        // Any remainder is accepted here: 3149 gives column 5, while 3150 gives 6 and is refused.
        const int32_t column = (value - 3000) / 50 + 3;
        return column < kColumns ? TPoint{column, 0} : TPoint{-1, -1};
    }
    if (value < 5000)
        return value % 50 == kUnshaped ? CellOfIndex(page, (value - 4000) / 50 + 6) : TPoint{-1, -1};
    return CellOfIndex(page, value - 4982);
}

int32_t UnshapedTileValue(int32_t value)
{
    if (value >= 0 && value < 3000)
        return value / 1000 * 1000 + kUnshaped;
    // Blocks are 50 wide here but 1000 wide for water: 3050 becomes 3099, and 2500 becomes 2049.
    if (value >= 3000 && value < 5000)
        return value / 50 * 50 + kUnshaped;
    return value;
}

int32_t BaseTileValue(int32_t value) { return value >= 5000 ? value : value - value % 50; }

bool IsLowerTileValue(int32_t value)
{
    return (value >= 0 && value < 3150) || (value >= 4000 && value < 4600) || (value >= 5000 && value < 5144);
}

bool IsUpperTileValue(int32_t value) { return value >= 10000 && value < 10144; }
