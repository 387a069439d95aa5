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
    uint8_t BackMask;
};
constexpr std::array<TNeighbour, 8> kNeighbours = {{
    {-1, -1, kNeighbourTopLeft, 4},
    {0, -1, kNeighbourTop, 140},
    {1, -1, kNeighbourTopRight, 8},
    {-1, 0, kNeighbourLeft, 70},
    {1, 0, kNeighbourRight, 25},
    {-1, 1, kNeighbourBottomLeft, 2},
    {0, 1, kNeighbourBottom, 35},
    {1, 1, kNeighbourBottomRight, 1},
}};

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
    const int32_t keptWidth = std::min(width, fWidth);
    const int32_t keptHeight = std::min(height, fHeight);
    for (int32_t y = 0; y < keptHeight; ++y)
        std::copy_n(fCells.begin() + static_cast<size_t>(y) * fWidth, keptWidth,
                    cells.begin() + static_cast<size_t>(y) * width);
    fCells = std::move(cells);
    fWidth = width;
    fHeight = height;
}

void TZynMapLayer::Fill() { std::fill(fCells.begin(), fCells.end(), static_cast<uint16_t>(BaseValue)); }

void TZynMapLayer::Reset()
{
    SetSize(20, 15);
    Fill();
}

void TZynMapLayer::CopyFrom(const TZynMapLayer& source)
{
    fCells = source.fCells;
    fWidth = source.fWidth;
    fHeight = source.fHeight;
    HorzWrap = source.HorzWrap;
    VertWrap = source.VertWrap;
    BaseValue = source.BaseValue;
}

void TZynMapLayer::CopyCells(const TZynMapLayer& source)
{
    TOV_ASSERT(source.fWidth == fWidth && source.fHeight == fHeight);
    fCells = source.fCells;
}

void TZynMapLayer::ReadCells(std::string_view bytes)
{
    TOV_ASSERT(bytes.size() == fCells.size() * 2);
    for (size_t i = 0; i < fCells.size(); ++i)
        fCells[i] = GetWordLE(bytes.data() + 2 * i);
}

void TZynMapLayer::WriteCells(std::string& bytes) const
{
    bytes.resize(fCells.size() * 2);
    for (size_t i = 0; i < fCells.size(); ++i)
        SetWordLE(bytes.data() + 2 * i, fCells[i]);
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

void TZynMapLayer::ReshapeCell(int32_t x, int32_t y, int32_t mask, int32_t value)
{
    Reshape(x, y, mask, value, AutoTileLinks());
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

void TZynMapLayer::Reshape(int32_t x, int32_t y, int32_t mask, int32_t value, const TLinks& links)
{
    if (x < 0 || x >= fWidth || y < 0 || y >= fHeight)
        return;
    if (value < 5000 && value % 50 == kUnshapedShape)
        value -= kUnshapedShape;
    const int32_t index = ChipIdToIndex(value);
    const int32_t oldMask = value < 5000 ? AutoTileMaskOfShape(value % 50) : 0;

    // The neighbours' indices, -1 outside the layer, by the number of their bit.
    std::array<int32_t, 8> around;
    uint8_t newMask = 0;
    // Away from the edges the neighbours are read straight from the cells.
    const bool inside = x > 0 && y > 0 && x + 1 < fWidth && y + 1 < fHeight;
    const uint16_t* cell = fCells.data() + static_cast<size_t>(y) * fWidth + x;
    for (const TNeighbour& n : kNeighbours) {
        const int32_t neighbour = inside ? cell[n.DY * fWidth + n.DX] : GetChip(x + n.DX, y + n.DY);
        const int32_t other = ChipIdToIndex(neighbour);
        around[std::countr_zero(n.Bit)] = other;
        const bool same = neighbour < 0 || other == index ||
                          (other < static_cast<int32_t>(links.size()) && links[other] == index) ||
                          (index < 6 && other < 6);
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

void TZynMapEditUndoManager::SetSize(int32_t width, int32_t height)
{
    for (TZynMapLayer& layer : fLayers)
        layer.SetSize(width, height);
}

void TZynMapEditUndoManager::Push(TZynMap& map) { PushLayers(map, *map.LowerLayer, *map.UpperLayer); }

void TZynMapEditUndoManager::PushLayers(TZynMap& map, const TZynMapLayer& lower, const TZynMapLayer& upper)
{
    TOV_ASSERT(lower.Width() == upper.Width() && lower.Height() == upper.Height());
    // Snapshots of another size belong to another map.
    if (lower.Width() != fLayers[0].Width() || lower.Height() != fLayers[0].Height()) {
        Clear();
        SetSize(lower.Width(), lower.Height());
    }
    fLayers[Position * 2].CopyCells(lower);
    fLayers[Position * 2 + 1].CopyCells(upper);
    Position = (Position + 1) % 3;
    if (Count < 3)
        ++Count;
}

void TZynMapEditUndoManager::Undo(TZynMap& map)
{
    if (Count == 0)
        return;
    const int32_t position = (Position + 2) % 3;
    const TZynMapLayer& lower = fLayers[position * 2];
    const TZynMapLayer& upper = fLayers[position * 2 + 1];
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

TZynEventMap::TZynEventMap() { fScratch.SetSize(16, 16); }

void TZynEventMap::Build(TZynMapTree& mapTree, TZynMap& map)
{
    fMapTree = &mapTree;
    fMap = &map;
    fWidth = map.Width;
    fHeight = map.Height;
    fCells.assign(static_cast<size_t>(fWidth) * fHeight, 0);
    auto inside = [this](int32_t x, int32_t y) { return x >= 0 && x < fWidth && y >= 0 && y < fHeight; };
    for (int32_t i = 0; i < map.Events.Count(); ++i) {
        const TZynEventItem& event = *map.Events.GetItem(i);
        if (inside(event.X, event.Y))
            fCells[static_cast<size_t>(event.Y) * fWidth + event.X] = static_cast<uint16_t>(event.Id);
    }
    const TZynMapStartPosition& starts = *mapTree.StartPositions;
    for (int32_t kind = kStartParty; kind <= kStartAirship; ++kind)
        if (starts.GetMapId(kind) == mapTree.CurrentId && inside(starts.GetX(kind), starts.GetY(kind)))
            fCells[static_cast<size_t>(starts.GetY(kind)) * fWidth + starts.GetX(kind)] =
                static_cast<uint16_t>(kStartPositionCell + kind);
    fBuilt = true;
}

int32_t TZynEventMap::GetEventId(int32_t x, int32_t y) const
{
    TOV_ASSERT(fBuilt);
    if (x < 0 || x >= fWidth || y < 0 || y >= fHeight)
        return -1;
    return fCells[static_cast<size_t>(y) * fWidth + x];
}

void TZynEventMap::DrawEvent(TCorviaBoard& board, int32_t x, int32_t y, int32_t cellSize, int32_t eventId, bool dim)
{
    if (eventId >= kStartPositionCell && eventId <= kStartPositionCell + kStartAirship) {
        fMarks.Draw(board, x, y, eventId - kStartPositionCell, cellSize, dim);
        return;
    }
    if (cellSize < 16 || dim) {
        fMarks.Draw(board, x, y, TStartPosMark::kEventMark, cellSize, dim);
        return;
    }
    TOV_ASSERT(fMap);
    const TZynEventItem* event = fMap->Events.TCatalogOf::FindItem(eventId);
    TOV_ASSERT(event);
    const bool large = cellSize >= 32;
    FillBoardRect(board, large ? Bounds(x + 4, y + 4, 23, 23) : Bounds(x + 1, y + 1, 13, 13), 0xFFFF);
    // An event read without pages shows its square alone.
    const TZynEventPageItem* page = event->Pages.TCatalogOf::FindItem(1);
    if (!page)
        return;
    if (page->CharSetName.empty()) {
        TZynChipSetGraphic& tiles = *fMap->ChipSetGraphic;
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
            FillBoardRect(fScratch, Bounds(0, 0, 16, 16), ground);
            tiles.DrawTile(fScratch, 0, 0, 16, false, value, 0);
            board.DrawBoard(x + 2, y + 2, fScratch, Bounds(2, 2, 11, 11));
        }
        return;
    }
    const int32_t index = fMap->CharSetGraphic->IndexOf(page->CharSetName);
    if (index < 0)
        return;
    TCorviaSheet& sheet = fMap->CharSetGraphic->GetSheet(index);
    sheet.Transparent = true;
    const int32_t column = (page->CharIndex % 4) * 72 + page->Pattern * 24;
    const int32_t row = (page->CharIndex / 4) * 128 + page->Direction * 32;
    if (large)
        board.DrawSheet(x + 5, y + 5, sheet, Bounds(column + 1, row + 6, 21, 21));
    else
        board.DrawSheet(x + 2, y + 2, sheet, Bounds(column + 6, row + 9, 11, 11));
}
