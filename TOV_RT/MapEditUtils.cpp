#include "TOV_RT/MapEditUtils.h"

#include <algorithm>
#include <bit>

#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"

namespace {

constexpr std::array<uint8_t, 50> kShapeMasks = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  25,
    27,  29,  31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143, 95,  175,
    59,  63,  103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255, 0,   0,   0};

// A corner counts as different whenever an edge beside it does.
constexpr uint8_t WithCornersOfEdges(uint8_t mask)
{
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
static_assert(std::all_of(kNeighbours.begin(), kNeighbours.end(),
                          [](const TNeighbour& n) { return n.Bit == 1u << n.BitIndex; }));

// Water corners: the two edges beside each corner, and the bit it adds to the edge number.
struct TWaterCorner {
    uint8_t Corner;
    uint8_t EdgeA;
    uint8_t EdgeB;
    int32_t EdgeBit;
};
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
    if (value >= 5000)
        return value - 4982;
    return (value - 4000) / 50 + 6;
}

int32_t ChipIndexToId(int32_t index)
{
    if (index < 3)
        return index * 1000;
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

void TZynMapLayer::WriteCells(std::string& bytes) const
{
    bytes.resize(FCells.size() * 2);
    for (size_t i = 0; i < FCells.size(); ++i)
        SetWordLE(bytes.data() + 2 * i, FCells[i]);
}

TZynMapLayer::TLinks TZynMapLayer::AutoTileLinks() const
{
    TLinks links;
    links.fill(-1);
    if (Map)
        for (int32_t index = 6; index < static_cast<int32_t>(links.size()); ++index)
            links[index] = static_cast<int8_t>(Map->ChipSetGraphic->GetAutoTileLink(index));
    return links;
}

void TZynMapLayer::ReshapeCell(int32_t x, int32_t y, int32_t mask, int32_t value, bool outsideDiffers)
{
    Reshape(x, y, mask, value, AutoTileLinks(), outsideDiffers);
}

void TZynMapLayer::ReshapeCellWrapped(int32_t x, int32_t y, int32_t mask, int32_t value)
{
    Wrap(x, y);
    Reshape(x, y, mask, value, AutoTileLinks());
}

void TZynMapLayer::PlaceAutoTile(int32_t x, int32_t y)
{
    const TLinks links = AutoTileLinks();
    int32_t cx = x;
    int32_t cy = y;
    Wrap(cx, cy);
    Reshape(cx, cy, 255, FillValue, links);
    for (const TNeighbour& n : kNeighbours) {
        int32_t nx = x + n.DX;
        int32_t ny = y + n.DY;
        if (Wrap(nx, ny))
            Reshape(nx, ny, n.BackMask, GetChip(nx, ny), links);
    }
}

void TZynMapLayer::Reshape(int32_t x, int32_t y, int32_t mask, int32_t value, const TLinks& links,
                           bool outsideDiffers)
{
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight)
        return;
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
        const bool same = neighbour < 0 ? !outsideDiffers
                                        : (other == index ||
                                           (other < static_cast<int32_t>(links.size()) && links[other] == index) ||
                                           (index < 6 && other < 6));
        if (!same)
            newMask |= n.Bit;
    }
    const int32_t combined = (mask & newMask) | (~mask & oldMask & 0xFF);

    int32_t result = ChipIndexToId(index);
    if (result < 5000)
        result += AutoTileShapeOfMask(combined);
    if (index < 3) {
        auto indexAt = [&around](uint8_t bit) { return around[std::countr_zero(bit)]; };
        int32_t edges = 0;
        for (const TWaterCorner& c : kWaterCorners) {
            bool holds;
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

// ---------------------------------------------------------------------------------------------
// The dungeon generator of TZynMapLayer

namespace {

// Directions of the maze walks.
enum : int32_t { kWalkUp = 0, kWalkRight = 1, kWalkDown = 2, kWalkLeft = 3 };

// The number of mode 1's first passage.
constexpr int32_t kFirstPassage = 30000;

// The value of a cell of the layer's grid; empty outside the layer.
int32_t GridCell(const TZynMapLayer& layer, const TDungeonGrid& grid, int32_t x, int32_t y)
{
    if (x < 0 || x >= layer.Width() || y < 0 || y >= layer.Height())
        return kDungeonEmpty;
    return grid[static_cast<size_t>(y) * layer.Width() + x];
}

// Cells outside the layer count as taken, so that no walk or fill leaves it.
bool IsGridFree(const TZynMapLayer& layer, const TDungeonGrid& grid, int32_t x, int32_t y)
{
    return x >= 0 && x < layer.Width() && y >= 0 && y < layer.Height() && GridCell(layer, grid, x, y) == kDungeonEmpty;
}

void SetGridBorder(const TZynMapLayer& layer, TDungeonGrid& grid, int32_t value)
{
    const int32_t w = layer.Width(), h = layer.Height();
    for (int32_t x = 0; x < w; ++x) {
        layer.SetGridCell(grid, x, 0, value);
        layer.SetGridCell(grid, x, h - 1, value);
    }
    for (int32_t y = 0; y < h; ++y) {
        layer.SetGridCell(grid, 0, y, value);
        layer.SetGridCell(grid, w - 1, y, value);
    }
}

// The map's events, its vehicles' start positions and random points, shuffled.
std::vector<TPoint> DungeonWaypoints(const TZynMapLayer& layer, const TZynEvent& events, const TZynMapTree& mapTree)
{
    const int32_t w = layer.Width(), h = layer.Height();
    // Events and start positions may lie anywhere (a map made smaller keeps them): each is
    // brought inside the border before it is marked.
    auto inside = [&](int32_t x, int32_t y) { return TPoint{Clamp(x, 1, w - 2), Clamp(y, 1, h - 2)}; };
    const int32_t eventCount = events.Count();
    const int32_t count = eventCount + (w + h) / 100 + 5;
    std::vector<TPoint> waypoints(count);
    for (int32_t i = 0; i < eventCount; ++i) {
        const TZynEventItem& event = *events.GetItem(i);
        waypoints[i] = inside(event.X, event.Y);
    }
    for (int32_t i = eventCount; i < count; ++i)
        waypoints[i] = {Random(w - 2) + 1, Random(h - 3) + 2};
    const TZynMapStartPosition& start = *mapTree.StartPositions;
    for (int32_t kind : {kStartRaft, kStartBoat, kStartAirship}) {
        if (start.GetMapId(kind) == layer.Map->Id)
            waypoints[eventCount + kind] = inside(start.GetX(kind), start.GetY(kind));
    }
    for (int32_t i = 0; i < count; ++i)
        std::swap(waypoints[i], waypoints[Random(count)]);
    return waypoints;
}

// Passages from waypoint to waypoint, each starting where the last one branched.
void DrawPassageChain(const TZynMapLayer& layer, TDungeonGrid& mark, const std::vector<TPoint>& waypoints,
                      int32_t value)
{
    TPoint start = waypoints[0];
    for (size_t i = 1; i < waypoints.size(); ++i) {
        const TPoint target = waypoints[i];
        if (start.X != target.X && start.Y != target.Y && Random(2) > 0)
            layer.DrawPassageMirrored(mark, start, target, value, start);
        else
            layer.DrawPassage(mark, start, target, value, start);
    }
}

void DrawMaze(const TZynMapLayer& layer, TDungeonGrid& mark, const std::vector<TPoint>& waypoints, int32_t value)
{
    const TZynMap& map = *layer.Map;
    const int32_t w = layer.Width(), h = layer.Height();
    SetGridBorder(layer, mark, value);
    const int32_t stepX = 4;
    const bool wide = map.CorridorWidth > 0;
    const int32_t stepY = map.UseWallTop ? (wide ? 6 : 8) : (wide ? 5 : 6);
    for (int32_t y = 1; y < h - 1; y += stepY) {
        layer.RandomWalk(mark, 1, y, kWalkRight, stepY, stepX, value);
        layer.RandomWalk(mark, (w - 2) / 4 * 4 + 1, y, kWalkLeft, stepY, stepX, value);
    }
    for (int32_t x = 1; x < w - 1; x += stepX) {
        layer.RandomWalk(mark, x, 1, kWalkDown, stepY, stepX, value);
        layer.RandomWalk(mark, x, (h - 2) / 4 * 4 + 1, kWalkUp, stepY, stepX, value);
    }
    DrawPassageChain(layer, mark, waypoints, value);
    SetGridBorder(layer, mark, kDungeonEmpty);
}

// Mode 3's upper layer: obstacles of 2 x 2 tiles, never on a waypoint.
void PlaceObstacles(TZynMapLayer& layer, TDungeonGrid& mark, const TDungeonChips& chips,
                    const std::vector<TPoint>& waypoints)
{
    const TZynMap& map = *layer.Map;
    for (const TPoint& p : waypoints)
        layer.SetGridCell(mark, p.X, p.Y, 1);
    const bool used[3] = {true, map.UseObstacleB != 0, map.UseObstacleC != 0};
    const int32_t chance[3] = {32, 64, 128};
    for (int32_t y = map.UseWallTop ? 2 : 1; y <= layer.Height() - 3; ++y) {
        for (int32_t x = 1; x <= layer.Width() - 3; ++x) {
            const TPoint quarters[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
            for (int32_t o = 0; o < 3; ++o) {
                if (!used[o] || Random(chance[o]) != 0)
                    continue;
                const std::array<int32_t, 4>& values = chips.Obstacles[o];
                bool free = IsGridFree(layer, mark, x, y);
                for (int32_t q = 1; q < 4 && free; ++q)
                    free = values[q] == layer.BaseValue || IsGridFree(layer, mark, quarters[q].X, quarters[q].Y);
                if (!free)
                    continue;
                for (int32_t q = 0; q < 4; ++q) {
                    layer.SetGridCell(mark, quarters[q].X, quarters[q].Y, values[q]);
                    // An empty quarter may lie on an earlier obstacle: it must not erase it.
                    if (values[q] != layer.BaseValue)
                        layer.SetChip(quarters[q].X, quarters[q].Y, values[q]);
                }
            }
        }
    }
}

}  // namespace

void TZynMapLayer::GenerateDungeon(int32_t pass, int32_t mode, const TDungeonChips& chips, const TZynEvent& events,
                                   const TZynMapTree& mapTree)
{
    TOV_ASSERT(Map);
    const TZynMap& map = *Map;
    const std::vector<TPoint> waypoints = DungeonWaypoints(*this, events, mapTree);
    TDungeonGrid mark(static_cast<size_t>(FWidth) * FHeight, kDungeonEmpty);
    auto marked = [&](int32_t x, int32_t y) { return GridCell(*this, mark, x, y) != kDungeonEmpty; };
    auto forEachCell = [&](auto&& visit) {
        for (int32_t y = 0; y < FHeight; ++y)
            for (int32_t x = 0; x < FWidth; ++x)
                visit(x, y);
    };

    if (pass == 1) {
        std::fill(FCells.begin(), FCells.end(), static_cast<uint16_t>(BaseValue));
        if (mode == 3)
            PlaceObstacles(*this, mark, chips, waypoints);
        return;
    }

    const int32_t floorA = chips.FloorA;
    std::fill(FCells.begin(), FCells.end(), static_cast<uint16_t>(chips.Ceiling));
    switch (mode) {
    case 0:
        DrawPassageChain(*this, mark, waypoints, floorA);
        break;
    case 1: {
        TDungeonGrid path(mark.size(), kDungeonEmpty);
        const int32_t count = static_cast<int32_t>(waypoints.size());
        for (int32_t i = 0; i + 1 < count; ++i)
            CarvePath(path, waypoints[i], waypoints[i + 1], kFirstPassage + i);
        for (int32_t i = 0; i < count; ++i)
            CarveRoom(path, waypoints[i].X, waypoints[i].Y, kFirstPassage + i);
        for (size_t i = 0; i < mark.size(); ++i)
            mark[i] = path[i] != kDungeonEmpty ? floorA : kDungeonEmpty;
        break;
    }
    case 2:
        DrawMaze(*this, mark, waypoints, floorA);
        break;
    case 3:
        for (int32_t y = map.UseWallTop ? 2 : 1; y < FHeight; ++y)
            for (int32_t x = 1; x < FWidth; ++x)
                SetGridCell(mark, x, y, floorA);
        break;
    default:
        break;
    }

    auto place = [&](int32_t x, int32_t y, int32_t value) {
        FillValue = value;
        PlaceAutoTile(x, y);
    };
    forEachCell([&](int32_t x, int32_t y) { place(x, y, chips.Ceiling); });

    if (map.CorridorWidth > 0) {
        // Every floor grows one cell to the left, then one upwards.
        for (int32_t y = 1; y < FHeight; ++y)
            for (int32_t x = 1; x < FWidth - 1; ++x)
                if (marked(x + 1, y))
                    SetGridCell(mark, x, y, GridCell(*this, mark, x + 1, y));
        for (int32_t y = 1; y < FHeight - 1; ++y)
            for (int32_t x = 1; x < FWidth; ++x)
                if (marked(x, y + 1))
                    SetGridCell(mark, x, y, GridCell(*this, mark, x, y + 1));
    }
    for (const TPoint& p : waypoints)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                SetGridCell(mark, p.X + dx, p.Y + dy, floorA);
    if (map.WallAround)
        SetGridBorder(*this, mark, kDungeonEmpty);
    for (const TPoint& p : waypoints)
        SetGridCell(mark, p.X, p.Y, floorA);

    const int32_t floorB = map.UseFloorB ? chips.FloorB : floorA;
    const int32_t floorC = map.UseFloorC ? chips.FloorC : floorA;
    for (int32_t& cell : mark) {
        if (cell != floorA)
            continue;
        const int32_t r = Random(16);
        cell = r >= 1 && r <= 3 ? floorB : r == 4 ? floorC : floorA;
    }
    forEachCell([&](int32_t x, int32_t y) {
        if (marked(x, y))
            place(x, y, GridCell(*this, mark, x, y));
    });

    // Walls below the ceiling's lower edges; gaps of one or two rows between floors close.
    for (int32_t y = 1; y < FHeight; ++y) {
        for (int32_t x = 0; x < FWidth; ++x) {
            if (!marked(x, y) || marked(x, y - 1))
                continue;
            if (marked(x, y - 2)) {
                place(x, y - 1, floorA);
            } else if (map.UseWallTop && y >= 2 && marked(x, y - 3)) {
                place(x, y - 1, floorA);
                place(x, y - 2, floorA);
            } else {
                place(x, y - 1, chips.WallBottom);
                if (map.UseWallTop && y >= 2)
                    place(x, y - 2, chips.WallTop);
            }
        }
    }
}

void TZynMapLayer::SetGridCell(TDungeonGrid& grid, int32_t x, int32_t y, int32_t value) const
{
    if (x >= 0 && x < FWidth && y >= 0 && y < FHeight)
        grid[static_cast<size_t>(y) * FWidth + x] = value;
}

void TZynMapLayer::DrawPassage(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value, TPoint& branch) const
{
    const TPoint l = b.X < a.X ? b : a;
    const TPoint r = b.X < a.X ? a : b;
    branch = b;
    for (int32_t x = l.X; x <= r.X; ++x) {
        SetGridCell(grid, x, l.Y, value);
        if (Random(16) == 15)
            branch = {x, l.Y};
    }
    for (int32_t y = std::min(l.Y, r.Y); y <= std::max(l.Y, r.Y); ++y)
        SetGridCell(grid, r.X, y, value);
}

void TZynMapLayer::DrawPassageMirrored(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value, TPoint& branch) const
{
    const TPoint l = b.X < a.X ? b : a;
    const TPoint r = b.X < a.X ? a : b;
    branch = b;
    for (int32_t x = l.X; x <= r.X; ++x)
        SetGridCell(grid, x, r.Y, value);
    for (int32_t y = std::min(l.Y, r.Y); y <= std::max(l.Y, r.Y); ++y)
        SetGridCell(grid, l.X, y, value);
}

void TZynMapLayer::CarvePath(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value) const
{
    auto carve = [&](int32_t x, int32_t y) {
        const int32_t cell = GridCell(*this, grid, x, y);
        if (cell != kDungeonEmpty && cell != value)
            CarveRoom(grid, x, y, value);  // another passage crosses here
        SetGridCell(grid, x, y, value);
    };
    for (int32_t x = a.X; x != b.X; x += a.X < b.X ? 1 : -1)
        carve(x, a.Y);
    for (int32_t y = a.Y; y != b.Y; y += a.Y < b.Y ? 1 : -1)
        carve(b.X, y);
}

void TZynMapLayer::CarveRoom(TDungeonGrid& grid, int32_t x, int32_t y, int32_t value) const
{
    TOV_ASSERT(Map);
    const int64_t halfWidth = Map->RoomWidth / 2, halfHeight = Map->RoomHeight / 2;
    const int64_t left = std::max<int64_t>(0, x - Random(2) - halfWidth);
    const int64_t top = std::max<int64_t>(0, y - Random(2) - halfHeight);
    const int64_t right = std::min<int64_t>(x + Random(2) + halfWidth, FWidth - 1);
    const int64_t bottom = std::min<int64_t>(y + Random(2) + halfHeight, FHeight - 1);
    for (int64_t j = top; j <= bottom; ++j)
        for (int64_t i = left; i <= right; ++i)
            SetGridCell(grid, static_cast<int32_t>(i), static_cast<int32_t>(j), value);
}

bool TZynMapLayer::FillRowUntilBlocked(TDungeonGrid& grid, int32_t x0, int32_t x1, int32_t y, int32_t value) const
{
    for (int32_t x = x0; x != x1; x += x0 < x1 ? 1 : -1) {
        if (!IsGridFree(*this, grid, x, y))
            return false;
        SetGridCell(grid, x, y, value);
    }
    return true;
}

bool TZynMapLayer::FillColumnUntilBlocked(TDungeonGrid& grid, int32_t x, int32_t y0, int32_t y1, int32_t value) const
{
    for (int32_t y = y0; y != y1; y += y0 < y1 ? 1 : -1) {
        if (!IsGridFree(*this, grid, x, y))
            return false;
        SetGridCell(grid, x, y, value);
    }
    return true;
}

void TZynMapLayer::RandomWalk(TDungeonGrid& grid, int32_t x, int32_t y, int32_t direction, int32_t stepY,
                              int32_t stepX, int32_t value) const
{
    int32_t back = (direction + 2) % 4;
    for (bool first = true;; first = false) {
        int32_t r = Random(8);
        if (r > 3)
            r = direction;
        if (r == back)
            r = (r + 1) % 4;
        if (first && r != direction)
            return;
        back = (r + 2) % 4;
        bool open = false;
        switch (r) {
        case kWalkUp: open = FillColumnUntilBlocked(grid, x, y, y - stepY, value); y -= stepY; break;
        case kWalkDown: open = FillColumnUntilBlocked(grid, x, y, y + stepY, value); y += stepY; break;
        case kWalkRight: open = FillRowUntilBlocked(grid, x, x + stepX, y, value); x += stepX; break;
        default: open = FillRowUntilBlocked(grid, x, x - stepX, y, value); x -= stepX; break;
        }
        // Each open segment took free cells of the layer, so the walk comes to an end.
        if (!open)
            return;
    }
}

// ---------------------------------------------------------------------------------------------

void TZynMapEditUndoManager::SetSize(int32_t width, int32_t height)
{
    for (TZynMapLayer& layer : FLayers)
        layer.SetSize(width, height);
}

void TZynMapEditUndoManager::Push(TZynMap& map) { PushLayers(map, *map.LowerLayer, *map.UpperLayer); }

void TZynMapEditUndoManager::PushLayers(TZynMap& map, const TZynMapLayer& lower, const TZynMapLayer& upper)
{
    TOV_ASSERT(lower.Width() == upper.Width() && lower.Height() == upper.Height());
    // Snapshots of another size belong to another map.
    if (lower.Width() != FLayers[0].Width() || lower.Height() != FLayers[0].Height()) {
        Clear();
        SetSize(lower.Width(), lower.Height());
    }
    FLayers[Position * 2].CopyCells(lower);
    FLayers[Position * 2 + 1].CopyCells(upper);
    Position = (Position + 1) % 3;
    if (Count < 3)
        ++Count;
}

void TZynMapEditUndoManager::Undo(TZynMap& map)
{
    if (Count == 0)
        return;
    const int32_t position = (Position + 2) % 3;
    const TZynMapLayer& lower = FLayers[position * 2];
    const TZynMapLayer& upper = FLayers[position * 2 + 1];
    if (lower.Width() != map.LowerLayer->Width() || lower.Height() != map.LowerLayer->Height() ||
        upper.Width() != map.UpperLayer->Width() || upper.Height() != map.UpperLayer->Height()) {
        Clear();
        return;
    }
    Position = position;
    --Count;
    map.LowerLayer->CopyCells(lower);
    map.UpperLayer->CopyCells(upper);
}

void TZynMapEditUndoManager::Clear()
{
    Position = 0;
    Count = 0;
}

// ---------------------------------------------------------------------------------------------

TZynEventMap::TZynEventMap() { FScratch.SetSize(16, 16); }

void TZynEventMap::Build(TZynMapTree& mapTree, TZynMap& map)
{
    FMapTree = &mapTree;
    FMap = &map;
    FWidth = map.Width;
    FHeight = map.Height;
    FCells.assign(static_cast<size_t>(FWidth) * FHeight, 0);
    auto inside = [this](int32_t x, int32_t y) { return x >= 0 && x < FWidth && y >= 0 && y < FHeight; };
    for (int32_t i = 0; i < map.Events.Count(); ++i) {
        const TZynEventItem& event = *map.Events.GetItem(i);
        if (inside(event.X, event.Y))
            FCells[static_cast<size_t>(event.Y) * FWidth + event.X] = static_cast<uint16_t>(event.Id);
    }
    const TZynMapStartPosition& starts = *mapTree.StartPositions;
    for (int32_t kind = kStartParty; kind <= kStartAirship; ++kind)
        // The shown map's own id: with an area selected the tree's current id is the area's.
        if (starts.GetMapId(kind) == map.Id && inside(starts.GetX(kind), starts.GetY(kind)))
            FCells[static_cast<size_t>(starts.GetY(kind)) * FWidth + starts.GetX(kind)] =
                static_cast<uint16_t>(kStartPositionCell + kind);
    FBuilt = true;
}

int32_t TZynEventMap::GetEventId(int32_t x, int32_t y) const
{
    TOV_ASSERT(FBuilt);
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight)
        return -1;
    return FCells[static_cast<size_t>(y) * FWidth + x];
}

void TZynEventMap::DrawEvent(TCorviaBoard& board, int32_t x, int32_t y, int32_t cellSize, int32_t eventId, bool dim)
{
    if (eventId >= kStartPositionCell && eventId <= kStartPositionCell + kStartAirship) {
        FMarks.Draw(board, x, y, eventId - kStartPositionCell, cellSize, dim);
        return;
    }
    if (cellSize < 16 || dim) {
        FMarks.Draw(board, x, y, TStartPosMark::kEventMark, cellSize, dim);
        return;
    }
    TOV_ASSERT(FMap);
    const TZynEventItem* event = FMap->Events.TCatalogOf::FindItem(eventId);
    TOV_ASSERT(event);
    const bool large = cellSize >= 32;
    FillBoardRect(board, large ? Bounds(x + 4, y + 4, 23, 23) : Bounds(x + 1, y + 1, 13, 13), 0xFFFF);
    // An event read without pages shows its square alone.
    const TZynEventPageItem* page = event->Pages.TCatalogOf::FindItem(1);
    if (!page)
        return;
    if (page->CharSetName.empty()) {
        TZynChipSetGraphic& tiles = *FMap->ChipSetGraphic;
        tiles.SetTransparent(true);
        tiles.SetTranslucency(0);
        if (page->CharIndex < 0)
            return;
        const int32_t value = page->CharIndex + 10000;
        const uint16_t ground = tiles.Sheet.HighPalette[0];
        if (large) {
            FillBoardRect(board, Bounds(x + 5, y + 5, 21, 21), ground);
            tiles.DrawTile(board, x + 8, y + 8, 16, false, value, 0);
        } else {
            FillBoardRect(FScratch, Bounds(0, 0, 16, 16), ground);
            tiles.DrawTile(FScratch, 0, 0, 16, false, value, 0);
            board.DrawBoard(x + 2, y + 2, FScratch, Bounds(2, 2, 11, 11));
        }
        return;
    }
    const int32_t index = FMap->CharSetGraphic->IndexOf(page->CharSetName);
    if (index < 0)
        return;
    TCorviaSheet& sheet = FMap->CharSetGraphic->GetSheet(index);
    sheet.Transparent = true;
    const int32_t column = (page->CharIndex % 4) * 72 + page->Pattern * 24;
    const int32_t row = (page->CharIndex / 4) * 128 + page->Direction * 32;
    if (large)
        board.DrawSheet(x + 5, y + 5, sheet, Bounds(column + 1, row + 6, 21, 21));
    else
        board.DrawSheet(x + 2, y + 2, sheet, Bounds(column + 6, row + 9, 11, 11));
}
