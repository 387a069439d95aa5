#pragma once
// The tile palette's pages and the tile value behind each of its cells, shared by the palette,
// the map editor, the map properties and the dungeon generator's tile chooser, so that nothing
// has to switch the palette's page to read a value.
//
// Pages follow the editing modes: 0 lower tiles (6 x 27 cells), 1 upper tiles (6 x 24), 2 upper
// tiles for the default graphic of new events (6 x 24), 3 none (no project).
// Page 0's cell of index I = column + 6 x row holds: I 0 to 2 the water autotiles unshaped
// (I x 1000 + 49), 3 to 5 the animated tiles (3000, 3050, 3100), 6 to 17 the autotiles unshaped
// (4049 to 4599), 18 and above the plain lower tiles (5000 to 5143).
#include <cstdint>

#include "platform/Geometry.h"

inline constexpr int32_t kPaletteTileSize = 32;

int32_t PaletteColumns(int32_t page);
int32_t PaletteRows(int32_t page);

// The tile value of palette cell (Column, Row) of Page; -1 for a cell outside the page.
int32_t TileValueAt(int32_t page, int32_t column, int32_t row);
// The palette cell of a tile value on Page, or (-1, -1) when the page does not offer it (shaped
// autotiles 4000 to 4999 among them).
TPoint FindTileValue(int32_t page, int32_t value);

// The lower value a right-button pick puts into the brush: an autotile or animated tile in its
// unshaped form (remainder 49), so that it is shaped anew where it is drawn; other values stay.
int32_t UnshapedTileValue(int32_t value);
// The base of a lower value: 5000 and above stay, a smaller one loses its remainder by 50.
int32_t BaseTileValue(int32_t value);

// The values a layer can hold: below 3000 water, 3000 to 3149 animated tiles, 4000 to 4599
// autotiles, 5000 to 5143 plain tiles; 10000 to 10143 upper tiles.
bool IsLowerTileValue(int32_t value);
bool IsUpperTileValue(int32_t value);
