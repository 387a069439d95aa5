#pragma once
// Map editing: what a tile value means, the tile layers of a map with their wrap-around reads and
// the shaping of autotiles from their neighbours, and the brush.
//
// A tile value is 16 bits, read as 0 to 65535:
//   0..2999      three water autotiles: kind x 1000 + edge x 50 + shape
//   3000..3149   three animated tiles: 3000 + (index - 3) x 50 + shape (the shape is not drawn)
//   4000..4599   twelve autotiles: 4000 + (index - 6) x 50 + shape
//   5000..5143   the 144 plain lower tiles
//   10000..10143 the 144 upper tiles
// Below 5000 a shape of 49 marks an autotile not shaped yet.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Errors.h"
#include "platform/Numbers.h"

class TMemoryStream;

// The tile-set index of a value (-1 below 0), and the base value (shape 0) of an index.
int32_t ChipIdToIndex(int32_t value);
int32_t ChipIndexToId(int32_t index);

// Neighbour masks: a bit is set where the neighbour differs from the cell.
enum : uint8_t {
    kNeighbourTopLeft = 0x01,
    kNeighbourTopRight = 0x02,
    kNeighbourBottomRight = 0x04,
    kNeighbourBottomLeft = 0x08,
    kNeighbourLeft = 0x10,
    kNeighbourTop = 0x20,
    kNeighbourRight = 0x40,
    kNeighbourBottom = 0x80,
};

// The 47 autotile shapes: the mask a shape stands for (shapes 47 to 49 stand for 0), and the one
// shape of any mask once each corner counts as different beside a differing edge.
int32_t AutoTileMaskOfShape(int32_t shape);
int32_t AutoTileShapeOfMask(int32_t mask);

// For each tile-set index, the autotile it joins (a neighbour of that autotile counts as the
// same as it), or -1.
using TAutoTileLinks = std::array<int8_t, 18>;
inline constexpr TAutoTileLinks kNoAutoTileLinks = [] {
    TAutoTileLinks links{};
    links.fill(-1);
    return links;
}();

// One layer of a map: Width x Height tile values, row by row from the top.
class TZynMapLayer {
public:
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    const std::vector<uint16_t>& Cells() const { return FCells; }

    // The value at (X, Y). Outside the layer the coordinate wraps in a direction that wraps;
    // still outside (or on an empty layer) it is -1.
    int32_t GetChip(int32_t x, int32_t y) const
    {
        if (!Wrap(x, y))
            return -1;
        return FCells[static_cast<size_t>(y) * FWidth + x];
    }
    // Ignored outside the layer (no wrapping).
    void SetChip(int32_t x, int32_t y, int32_t value)
    {
        if (x >= 0 && x < FWidth && y >= 0 && y < FHeight)
            FCells[static_cast<size_t>(y) * FWidth + x] = static_cast<uint16_t>(value);
    }

    // New cells take BaseValue; the overlapping top-left part is kept.
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetSize(width, FHeight); }
    void SetHeight(int32_t height) { SetSize(FWidth, height); }
    void Fill();
    // 20 x 15 cells of BaseValue.
    void Reset();
    // Size, cells, wrap flags and BaseValue (not FillValue).
    void CopyFrom(const TZynMapLayer& source);
    // The cells of a layer of the same size; flags and values stay.
    void CopyCells(const TZynMapLayer& source);
    // The cells as stored: two bytes each, little-endian, row by row. Reading takes exactly
    // Width x Height x 2 bytes.
    void ReadCells(std::string_view bytes);
    void WriteCells(TMemoryStream& stream) const;

    // Shapes the cell as Value would be there: the bits of Mask are taken from the neighbours,
    // the others from the shape Value already has. Plain and upper values stay as they are.
    // A neighbour outside the layer counts as the same, or as different with OutsideDiffers
    // (the map editor's Ctrl key, which gives autotiles edges along the border).
    void ReshapeCell(int32_t x, int32_t y, int32_t mask, int32_t value, bool outsideDiffers = false);
    void ReshapeCellWrapped(int32_t x, int32_t y, int32_t mask, int32_t value);
    // Writes FillValue at (X, Y) shaped from its neighbours, and reshapes the eight neighbours.
    void PlaceAutoTile(int32_t x, int32_t y);

    bool HorzWrap = false;
    bool VertWrap = false;
    int32_t BaseValue = 0;  // 0 on the lower layer, 10000 on the upper
    int32_t FillValue = 0;
    // The links of the tile set of the map that owns the layer; null: none join.
    const TAutoTileLinks* AutoTileLinks = nullptr;

private:
    // Brings a coordinate into the layer as GetChip does; false when it stays outside.
    bool Wrap(int32_t& x, int32_t& y) const
    {
        if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(FWidth)) {
            if (!HorzWrap || FWidth == 0)
                return false;
            x = static_cast<int32_t>(FloorMod(x, FWidth));
        }
        if (static_cast<uint32_t>(y) >= static_cast<uint32_t>(FHeight)) {
            if (!VertWrap || FHeight == 0)
                return false;
            y = static_cast<int32_t>(FloorMod(y, FHeight));
        }
        return true;
    }
    const TAutoTileLinks& Links() const { return AutoTileLinks ? *AutoTileLinks : kNoAutoTileLinks; }
    void Reshape(int32_t x, int32_t y, int32_t mask, int32_t value, const TAutoTileLinks& links,
                 bool outsideDiffers = false);

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint16_t> FCells;
};

// The brush of the map editor: up to 6 x 6 tile values.
class TZynCurrentChip {
public:
    // X and Y lie in 0 to 5.
    int32_t GetChip(int32_t x, int32_t y) const
    {
        TOV_ASSERT(x >= 0 && x < 6 && y >= 0 && y < 6);
        return Chips[x * 6 + y];
    }
    void SetChip(int32_t x, int32_t y, int32_t value)
    {
        TOV_ASSERT(x >= 0 && x < 6 && y >= 0 && y < 6);
        Chips[x * 6 + y] = static_cast<int16_t>(value);
    }

    std::array<int16_t, 36> Chips{};  // column by column
    int32_t Width = 1;
    int32_t Height = 1;
};
