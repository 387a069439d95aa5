/*
 * Translates tile values to tile-set indices and back, stores a layer's cells and keeps autotile
 * shapes in step with their surroundings. The shaping calls end in Reshape, which compares a
 * cell's index with those of its eight neighbours, collects the differing ones in a mask, merges
 * in the bits to be kept from the old shape and looks the shape up in a table built at compile
 * time.
 */
#include "TOV_RT/MapEditUtils.h"

#include <algorithm>
#include <bit>

#include "TOV_RT/StreamUtils.h"

namespace {

// Indexed by shape. The first 16 masks hold corners alone; from 25 to 255 each contains an edge
// with both corners beside it, such as 25 = left 16 + bottom left 8 + top left 1.
constexpr std::array<uint8_t, 50> kShapeMasks = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  25,
    27,  29,  31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143, 95,  175,
    59,  63,  103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255, 0,   0,   0};

// A corner counts as different whenever an edge beside it does.
constexpr uint8_t WithCornersOfEdges(uint8_t mask)
{
    // The top edge alone, 0x20, becomes 0x23 with its two corners.
    if (mask & (kNeighbourTop | kNeighbourLeft))
        mask |= kNeighbourTopLeft;
    if (mask & (kNeighbourTop | kNeighbourRight))
        mask |= kNeighbourTopRight;
    if (mask & (kNeighbourBottom | kNeighbourRight))
        mask |= kNeighbourBottomRight;
    if (mask & (kNeighbourBottom | kNeighbourLeft))
        mask |= kNeighbourBottomLeft;
    return mask;
}

constexpr std::array<uint8_t, 256> BuildShapeOfMask()
{
    std::array<uint8_t, 256> shapes{};
    for (int mask = 0; mask < 256; ++mask) {
        const uint8_t full = WithCornersOfEdges(static_cast<uint8_t>(mask));
        // Stops before the three trailing zeros of kShapeMasks; otherwise mask 0 would end up as
        // shape 49 instead of 0.
        for (uint8_t shape = 0; shape < 47; ++shape)
            if (kShapeMasks[shape] == full)
                shapes[mask] = shape;
    }
    return shapes;
}

constexpr std::array<uint8_t, 256> kShapeOfMask = BuildShapeOfMask();

constexpr int32_t kUnshapedShape = 49;

// The eight neighbours in the order of PlaceAutoTile, with the bit each has in the cell's mask
// and the bits of its own mask that look back at the cell.
struct TNeighbour {
    int8_t DX;
    int8_t DY;
    uint8_t Bit;
    uint8_t BitIndex;  // the number of Bit, kept so that no count of zeros indexes an array
    uint8_t BackMask;
};
// The back mask of the top neighbour is 140, bottom 128 + bottom left 8 + bottom right 4, because
// the cell lies below it and an edge also decides the corners beside it. A diagonal neighbour has
// a single corner to redo.
constexpr std::array<TNeighbour, 8> kNeighbours = {{
    {-1, -1, kNeighbourTopLeft, 0, 4},
    {0, -1, kNeighbourTop, 5, 140},
    {1, -1, kNeighbourTopRight, 1, 8},
    {-1, 0, kNeighbourLeft, 4, 70},
    {1, 0, kNeighbourRight, 6, 25},
    {-1, 1, kNeighbourBottomLeft, 3, 2},
    {0, 1, kNeighbourBottom, 7, 35},
    {1, 1, kNeighbourBottomRight, 2, 1},
}};
// Reshape stores by BitIndex and reads back by the bit's position, so the two must agree.
static_assert(std::all_of(kNeighbours.begin(), kNeighbours.end(),
                          [](const TNeighbour& n) { return n.Bit == 1u << n.BitIndex; }));

// Water corners: the two edges beside each corner, and the bit it adds to the edge number.
struct TWaterCorner {
    uint8_t Corner;
    uint8_t EdgeA;
    uint8_t EdgeB;
    int32_t EdgeBit;
};
// The edge bits add up to at most 15, or 750 in the tile value, so edge and shape together stay
// below the next kind's 1000.
constexpr std::array<TWaterCorner, 4> kWaterCorners = {{
    {kNeighbourTopLeft, kNeighbourTop, kNeighbourLeft, 1},
    {kNeighbourTopRight, kNeighbourTop, kNeighbourRight, 2},
    {kNeighbourBottomLeft, kNeighbourBottom, kNeighbourLeft, 4},
    {kNeighbourBottomRight, kNeighbourBottom, kNeighbourRight, 8},
}};

}  // namespace

int32_t ChipIdToIndex(int32_t value)
{
    if (value < 0)
        return -1;
    if (value < 3000)
        return value / 1000;
    if (value < 4000)
        return (value - 3000) / 50 + 3;
    // 5000 gives 18, the first index after the autotiles and animated tiles; the first upper tile,
    // 10000, gives 5018.
    if (value >= 5000)
        return value - 4982;
    return (value - 4000) / 50 + 6;
}

int32_t ChipIndexToId(int32_t index)
{
    if (index < 3)
        return index * 1000;
    // The constants fold in the start of the range: index 3 gives 150 + 2850 = 3000, and below,
    // index 6 gives 300 + 3700 = 4000.
    if (index < 6)
        return index * 50 + 2850;
    if (index > 17)
        return index + 4982;
    return index * 50 + 3700;
}

int32_t AutoTileMaskOfShape(int32_t shape)
{
    return shape >= 0 && shape < static_cast<int32_t>(kShapeMasks.size()) ? kShapeMasks[shape] : 0;
}

int32_t AutoTileShapeOfMask(int32_t mask) { return kShapeOfMask[mask & 0xFF]; }

// ---------------------------------------------------------------------------------------------

void TZynMapLayer::SetSize(int32_t width, int32_t height)
{
    TOV_ASSERT(width >= 0 && height >= 0);
    // A new width moves the start of the rows below the first, so the kept part is copied row by
    // row into a fresh vector instead of resizing in place.
    std::vector<uint16_t> cells(static_cast<size_t>(width) * height, static_cast<uint16_t>(BaseValue));
    const int32_t keptWidth = std::min(width, FWidth);
    const int32_t keptHeight = std::min(height, FHeight);
    for (int32_t y = 0; y < keptHeight; ++y)
        std::copy_n(FCells.begin() + static_cast<size_t>(y) * FWidth, keptWidth,
                    cells.begin() + static_cast<size_t>(y) * width);
    FCells = std::move(cells);
    FWidth = width;
    FHeight = height;
}

void TZynMapLayer::Fill() { std::fill(FCells.begin(), FCells.end(), static_cast<uint16_t>(BaseValue)); }

void TZynMapLayer::Reset()
{
    SetSize(20, 15);
    Fill();
}

// AutoTileLinks is not copied either, so the target goes on joining autotiles by the links it
// already had.
void TZynMapLayer::CopyFrom(const TZynMapLayer& source)
{
    FCells = source.FCells;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    HorzWrap = source.HorzWrap;
    VertWrap = source.VertWrap;
    BaseValue = source.BaseValue;
}

void TZynMapLayer::CopyCells(const TZynMapLayer& source)
{
    TOV_ASSERT(source.FWidth == FWidth && source.FHeight == FHeight);
    FCells = source.FCells;
}

void TZynMapLayer::ReadCells(std::string_view bytes)
{
    TOV_ASSERT(bytes.size() == FCells.size() * 2);
    for (size_t i = 0; i < FCells.size(); ++i)
        FCells[i] = GetWordLE(bytes.data() + 2 * i);
}

void TZynMapLayer::WriteCells(TMemoryStream& stream) const
{
    // Through a small buffer: the layer's bytes are never held whole beside the stream.
    char buffer[4096];
    constexpr size_t kPerBuffer = sizeof buffer / 2;
    for (size_t i = 0; i < FCells.size(); i += kPerBuffer) {
        // The last round may be shorter: 5000 cells go out as 2048, 2048 and 904.
        const size_t count = std::min(FCells.size() - i, kPerBuffer);
        for (size_t k = 0; k < count; ++k)
            SetWordLE(buffer + 2 * k, FCells[i + k]);
        stream.Write(buffer, 2 * count);
    }
}

void TZynMapLayer::ReshapeCell(int32_t x, int32_t y, int32_t mask, int32_t value, bool outsideDiffers)
{
    Reshape(x, y, mask, value, Links(), outsideDiffers);
}

void TZynMapLayer::ReshapeCellWrapped(int32_t x, int32_t y, int32_t mask, int32_t value)
{
    // The result needs no test: when Wrap fails, a coordinate is still outside and Reshape returns
    // at its range check.
    Wrap(x, y);
    Reshape(x, y, mask, value, Links());
}

void TZynMapLayer::PlaceAutoTile(int32_t x, int32_t y)
{
    const TAutoTileLinks& links = Links();
    int32_t cx = x;
    int32_t cy = y;
    Wrap(cx, cy);
    // The centre goes first, since the neighbours are then compared with what it now holds. Mask
    // 255 keeps nothing of an old shape.
    Reshape(cx, cy, 255, FillValue, links);
    for (const TNeighbour& n : kNeighbours) {
        // Counted from the unwrapped position; with HorzWrap on a layer 20 wide, placing at x = 0
        // also reshapes column 19.
        int32_t nx = x + n.DX;
        int32_t ny = y + n.DY;
        if (Wrap(nx, ny))
            Reshape(nx, ny, n.BackMask, GetChip(nx, ny), links);
    }
}

void TZynMapLayer::Reshape(int32_t x, int32_t y, int32_t mask, int32_t value, const TAutoTileLinks& links,
                           bool outsideDiffers)
{
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight)
        return;
    // An unshaped cell has no old shape to keep, so it starts from shape 0: 4049 becomes 4000.
    if (value < 5000 && value % 50 == kUnshapedShape)
        value -= kUnshapedShape;
    const int32_t index = ChipIdToIndex(value);
    const int32_t oldMask = value < 5000 ? AutoTileMaskOfShape(value % 50) : 0;

    // The neighbours' indices, -1 outside the layer, by the number of their bit.
    std::array<int32_t, 8> around;
    uint8_t newMask = 0;
    // Away from the edges the neighbours are read straight from the cells.
    const bool inside = x > 0 && y > 0 && x + 1 < FWidth && y + 1 < FHeight;
    const uint16_t* cell = FCells.data() + static_cast<size_t>(y) * FWidth + x;
    for (const TNeighbour& n : kNeighbours) {
        const int32_t neighbour = inside ? cell[n.DY * FWidth + n.DX] : GetChip(x + n.DX, y + n.DY);
        const int32_t other = ChipIdToIndex(neighbour);
        around[n.BitIndex] = other;
        // A link works one way: with links[7] == 6, a neighbour of index 7 counts as the same for
        // a cell of index 6, but not the reverse. Indices 0 to 5 count as the same among
        // themselves.
        const bool same = neighbour < 0 ? !outsideDiffers
                                        : (other == index ||
                                           (other < static_cast<int32_t>(links.size()) && links[other] == index) ||
                                           (index < 6 && other < 6));
        if (!same)
            newMask |= n.Bit;
    }
    // With mask 140, newMask 160 (top and bottom) and oldMask 35, bit 128 comes from the
    // neighbours and 35 is kept, giving 163. The lookup adds the bottom corners, making 175, which
    // is shape 33.
    const int32_t combined = (mask & newMask) | (~mask & oldMask & 0xFF);

    int32_t result = ChipIndexToId(index);
    if (result < 5000)
        result += AutoTileShapeOfMask(combined);
    if (index < 3) {
        auto indexAt = [&around](uint8_t bit) { return around[std::countr_zero(bit)]; };
        int32_t edges = 0;
        for (const TWaterCorner& c : kWaterCorners) {
            bool holds;
            // Index 2 gets a corner where both edge cells and the corner cell are below 2, which
            // includes the -1 outside the layer. Indices 0 and 1 get one where both edge cells are
            // 2 and the corner bit is clear: index 1 with this at the top left alone becomes 1050
            // plus its shape.
            if (index == 2)
                holds = indexAt(c.EdgeA) < 2 && indexAt(c.EdgeB) < 2 && indexAt(c.Corner) < 2;
            else
                holds = indexAt(c.EdgeA) == 2 && indexAt(c.EdgeB) == 2 && !(combined & c.Corner);
            if (holds)
                edges += c.EdgeBit;
        }
        result += 50 * edges;
    }
    if (result != GetChip(x, y))
        SetChip(x, y, result);
}
