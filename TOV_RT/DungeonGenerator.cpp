/*
 * Fills a map layer with a random dungeon. Pass 1 lays the base fill and, in mode 3, scatters
 * obstacles; any other pass covers the layer with ceiling, carves a scratch grid and turns its
 * marked cells into floor tiles with walls above them. The modes differ in how they mark the grid:
 * linked passages, numbered paths with rooms, a maze or one open area. All of them build on a
 * shuffled list of waypoints that includes the map's events, so these end up on floor and clear of
 * obstacles. Grid cells hold chip values or kDungeonEmpty, and the layer is written only after
 * carving is complete.
 */
#include "TOV_RT/DungeonGenerator.h"

#include <algorithm>

#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Numbers.h"

namespace {

// Directions of the maze walks.
enum : int32_t { kWalkUp = 0, kWalkRight = 1, kWalkDown = 2, kWalkLeft = 3 };

// The number of mode 1's first passage.
constexpr int32_t kFirstPassage = 30000;

}  // namespace

// Outside the layer a cell reads as empty, so callers may look past an edge, as the wall step does
// with row y - 3.
int32_t TDungeonGenerator::GridCell(const TDungeonGrid& grid, int32_t x, int32_t y) const
{
    if (x < 0 || x >= FLayer.Width() || y < 0 || y >= FLayer.Height())
        return kDungeonEmpty;
    return grid[static_cast<size_t>(y) * FLayer.Width() + x];
}

// Unlike GridCell, a cell outside the layer is not free here. This is what stops maze walks and
// obstacles at the edges.
bool TDungeonGenerator::IsGridFree(const TDungeonGrid& grid, int32_t x, int32_t y) const
{
    return x >= 0 && x < FLayer.Width() && y >= 0 && y < FLayer.Height() && GridCell(grid, x, y) == kDungeonEmpty;
}

void TDungeonGenerator::SetGridBorder(TDungeonGrid& grid, int32_t value) const
{
    const int32_t w = FLayer.Width(), h = FLayer.Height();
    for (int32_t x = 0; x < w; ++x) {
        SetGridCell(grid, x, 0, value);
        SetGridCell(grid, x, h - 1, value);
    }
    for (int32_t y = 0; y < h; ++y) {
        SetGridCell(grid, 0, y, value);
        SetGridCell(grid, w - 1, y, value);
    }
}

std::vector<TPoint> TDungeonGenerator::Waypoints(const TZynEvent& events, const TZynMapTree& mapTree) const
{
    const int32_t w = FLayer.Width(), h = FLayer.Height();
    // Events and start positions may lie anywhere (a map made smaller keeps them): each is
    // brought inside the border before it is marked.
    auto inside = [&](int32_t x, int32_t y) { return TPoint{Clamp(x, 1, w - 2), Clamp(y, 1, h - 2)}; };
    const int32_t eventCount = events.Count();
    // Two events on a 100 x 100 map give 2 + 2 + 5 = 9 waypoints, so even a map without events has
    // at least five.
    const int32_t count = eventCount + (w + h) / 100 + 5;
    std::vector<TPoint> waypoints(count);
    for (int32_t i = 0; i < eventCount; ++i) {
        const TZynEventItem& event = *events.GetItem(i);
        waypoints[i] = inside(event.X, event.Y);
    }
    for (int32_t i = eventCount; i < count; ++i)
        waypoints[i] = {Random(w - 2) + 1, Random(h - 3) + 2};
    const TZynMapStartPosition& start = *mapTree.StartPositions;
    // A vehicle start on this map replaces one of the random points behind the events, so the
    // count stays the same. Each kind must be smaller than the number of random points.
    for (int32_t kind : {kStartRaft, kStartBoat, kStartAirship}) {
        if (start.GetMapId(kind) == FMap.Id)
            waypoints[eventCount + kind] = inside(start.GetX(kind), start.GetY(kind));
    }
    // Shuffled so that the passages do not link the events in their stored order.
    for (int32_t i = 0; i < count; ++i)
        std::swap(waypoints[i], waypoints[Random(count)]);
    return waypoints;
}

void TDungeonGenerator::DrawPassageChain(TDungeonGrid& mark, const std::vector<TPoint>& waypoints,
                                         int32_t value) const
{
    TPoint start = waypoints[0];
    for (size_t i = 1; i < waypoints.size(); ++i) {
        const TPoint target = waypoints[i];
        // Mirroring is drawn for only when both coordinates differ; on a straight line the two
        // shapes are the same. start goes in by value as the corner and also receives the branch
        // point, from which the next passage sets out.
        if (start.X != target.X && start.Y != target.Y && Random(2) > 0)
            DrawPassageMirrored(mark, start, target, value, start);
        else
            DrawPassage(mark, start, target, value, start);
    }
}

void TDungeonGenerator::DrawMaze(TDungeonGrid& mark, const std::vector<TPoint>& waypoints, int32_t value) const
{
    const int32_t w = FLayer.Width(), h = FLayer.Height();
    // The filled border is a frame for the walks: they stop at marked cells, so they join it
    // instead of leaving the map. It is emptied again at the end; the waypoints lie inside it, so
    // their passages stay.
    SetGridBorder(mark, value);
    const int32_t stepX = 4;
    const bool wide = FMap.CorridorWidth > 0;
    const int32_t stepY = FMap.UseWallTop ? (wide ? 6 : 8) : (wide ? 5 : 6);
    for (int32_t y = 1; y < h - 1; y += stepY) {
        RandomWalk(mark, 1, y, kWalkRight, stepY, stepX, value);
        // The right-hand starts lie on the same four-cell raster as the left-hand ones: for w = 20
        // the column is 18 / 4 * 4 + 1 = 17, which is 1 + 4 * 4.
        RandomWalk(mark, (w - 2) / 4 * 4 + 1, y, kWalkLeft, stepY, stepX, value);
    }
    for (int32_t x = 1; x < w - 1; x += stepX) {
        RandomWalk(mark, x, 1, kWalkDown, stepY, stepX, value);
        RandomWalk(mark, x, (h - 2) / 4 * 4 + 1, kWalkUp, stepY, stepX, value);
    }
    DrawPassageChain(mark, waypoints, value);
    SetGridBorder(mark, kDungeonEmpty);
}

void TDungeonGenerator::PlaceObstacles(TDungeonGrid& mark, const TDungeonChips& chips,
                                       const std::vector<TPoint>& waypoints)
{
    // Marking the waypoints as taken keeps obstacles off events and start positions.
    for (const TPoint& p : waypoints)
        SetGridCell(mark, p.X, p.Y, 1);
    const bool used[3] = {true, FMap.UseObstacleB != 0, FMap.UseObstacleC != 0};
    const int32_t chance[3] = {32, 64, 128};
    for (int32_t y = FMap.UseWallTop ? 2 : 1; y <= FLayer.Height() - 3; ++y) {
        for (int32_t x = 1; x <= FLayer.Width() - 3; ++x) {
            const TPoint quarters[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
            for (int32_t o = 0; o < 3; ++o) {
                if (!used[o] || Random(chance[o]) != 0)
                    continue;
                const std::array<int32_t, 4>& values = chips.Obstacles[o];
                bool free = IsGridFree(mark, x, y);
                // The top left quarter always needs a free cell; the others need one only if they
                // carry a chip, so obstacles with empty quarters can interlock.
                for (int32_t q = 1; q < 4 && free; ++q)
                    free = values[q] == FLayer.BaseValue || IsGridFree(mark, quarters[q].X, quarters[q].Y);
                if (!free)
                    continue;
                for (int32_t q = 0; q < 4; ++q) {
                    SetGridCell(mark, quarters[q].X, quarters[q].Y, values[q]);
                    // An empty quarter may lie on an earlier obstacle: it must not erase it.
                    if (values[q] != FLayer.BaseValue)
                        FLayer.SetChip(quarters[q].X, quarters[q].Y, values[q]);
                }
            }
        }
    }
}

void TDungeonGenerator::GenerateDungeon(int32_t pass, int32_t mode, const TDungeonChips& chips,
                                        const TZynEvent& events, const TZynMapTree& mapTree)
{
    const int32_t width = FLayer.Width(), height = FLayer.Height();
    const std::vector<TPoint> waypoints = Waypoints(events, mapTree);
    TDungeonGrid mark(static_cast<size_t>(width) * height, kDungeonEmpty);
    auto marked = [&](int32_t x, int32_t y) { return GridCell(mark, x, y) != kDungeonEmpty; };
    auto forEachCell = [&](auto&& visit) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                visit(x, y);
    };

    if (pass == 1) {
        FLayer.Fill();
        if (mode == 3)
            PlaceObstacles(mark, chips, waypoints);
        return;
    }

    const int32_t floorA = chips.FloorA;
    forEachCell([&](int32_t x, int32_t y) { FLayer.SetChip(x, y, chips.Ceiling); });
    switch (mode) {
    case 0:
        DrawPassageChain(mark, waypoints, floorA);
        break;
    case 1: {
        // Mode 1 carves on a grid of its own, where each passage has its own number. CarvePath
        // needs these to tell a crossing from its own cells; afterwards they are all reduced to
        // the one floor chip.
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
        DrawMaze(mark, waypoints, floorA);
        break;
    case 3:
        for (int32_t y = FMap.UseWallTop ? 2 : 1; y < height; ++y)
            for (int32_t x = 1; x < width; ++x)
                SetGridCell(mark, x, y, floorA);
        break;
    default:
        break;
    }

    // The layer takes the tile to place from FillValue, which therefore keeps the last value used
    // here.
    auto place = [&](int32_t x, int32_t y, int32_t value) {
        FLayer.FillValue = value;
        FLayer.PlaceAutoTile(x, y);
    };
    forEachCell([&](int32_t x, int32_t y) { place(x, y, chips.Ceiling); });

    // Both loops move away from the cells they have changed, so growth stops after one cell. With
    // floor only at x = 6, x = 4 is visited while 5 is still empty, then 5 is filled. Running
    // backwards would smear the floor along the whole row. A single cell ends up as a 2 x 2 block.
    if (FMap.CorridorWidth > 0) {
        // Every floor grows one cell to the left, then one upwards.
        for (int32_t y = 1; y < height; ++y)
            for (int32_t x = 1; x < width - 1; ++x)
                if (marked(x + 1, y))
                    SetGridCell(mark, x, y, GridCell(mark, x + 1, y));
        for (int32_t y = 1; y < height - 1; ++y)
            for (int32_t x = 1; x < width; ++x)
                if (marked(x, y + 1))
                    SetGridCell(mark, x, y, GridCell(mark, x, y + 1));
    }
    for (const TPoint& p : waypoints)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                SetGridCell(mark, p.X + dx, p.Y + dy, floorA);
    // This comes after the widening and the 3 x 3 clearings, since both can reach the border.
    if (FMap.WallAround)
        SetGridBorder(mark, kDungeonEmpty);
    for (const TPoint& p : waypoints)
        SetGridCell(mark, p.X, p.Y, floorA);

    const int32_t floorB = FMap.UseFloorB ? chips.FloorB : floorA;
    const int32_t floorC = FMap.UseFloorC ? chips.FloorC : floorA;
    for (int32_t& cell : mark) {
        if (cell != floorA)
            continue;
        // Of 16 draws, three give floor B, one floor C and twelve floor A. An unused kind has
        // floor A's chip, so its share falls back to A.
        const int32_t r = Random(16);
        cell = r >= 1 && r <= 3 ? floorB : r == 4 ? floorC : floorA;
    }
    forEachCell([&](int32_t x, int32_t y) {
        if (marked(x, y))
            place(x, y, GridCell(mark, x, y));
    });

    // Walls below the ceiling's lower edges; gaps of one or two rows between floors close.
    for (int32_t y = 1; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Only the topmost cell of a vertical floor run goes on. The grid is not updated
            // below, so tiles placed into a gap do not count as floor for later cells.
            if (!marked(x, y) || marked(x, y - 1))
                continue;
            // With floor in rows 5 and 7, row 6 becomes floor. With wall tops, rows 4 and 7
            // likewise close rows 5 and 6, because bottom and top would use up both rows and leave
            // no ceiling between.
            if (marked(x, y - 2)) {
                place(x, y - 1, floorA);
            } else if (FMap.UseWallTop && y >= 2 && marked(x, y - 3)) {
                place(x, y - 1, floorA);
                place(x, y - 2, floorA);
            } else {
                place(x, y - 1, chips.WallBottom);
                if (FMap.UseWallTop && y >= 2)
                    place(x, y - 2, chips.WallTop);
            }
        }
    }
}

void TDungeonGenerator::SetGridCell(TDungeonGrid& grid, int32_t x, int32_t y, int32_t value) const
{
    if (x >= 0 && x < FLayer.Width() && y >= 0 && y < FLayer.Height())
        grid[static_cast<size_t>(y) * FLayer.Width() + x] = value;
}

// Draws an L: along the row of the left point, then along the column of the right one. From (7,2)
// to (3,5) that is row 5 from x = 3 to 7 and column 7 from y = 2 to 5. Each cell of the row has a
// 1 in 16 chance to become the branch point, the last hit winning; without a hit it is b. Either
// way it lies on the passage, so the chain stays connected.
void TDungeonGenerator::DrawPassage(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value, TPoint& branch) const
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

// Takes the other corner: for the same points, row 2 and column 3. The branch point is b in every
// case.
void TDungeonGenerator::DrawPassageMirrored(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value,
                                            TPoint& branch) const
{
    const TPoint l = b.X < a.X ? b : a;
    const TPoint r = b.X < a.X ? a : b;
    branch = b;
    for (int32_t x = l.X; x <= r.X; ++x)
        SetGridCell(grid, x, r.Y, value);
    for (int32_t y = std::min(l.Y, r.Y); y <= std::max(l.Y, r.Y); ++y)
        SetGridCell(grid, l.X, y, value);
}

// Goes along a's row, then b's column, and leaves b itself uncarved; the next passage or the
// waypoint's room covers it. The room at a crossing takes this passage's number, so the following
// steps inside it count as its own and do not open a room each.
void TDungeonGenerator::CarvePath(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value) const
{
    auto carve = [&](int32_t x, int32_t y) {
        const int32_t cell = GridCell(grid, x, y);
        if (cell != kDungeonEmpty && cell != value)
            CarveRoom(grid, x, y, value);  // another passage crosses here
        SetGridCell(grid, x, y, value);
    };
    for (int32_t x = a.X; x != b.X; x += a.X < b.X ? 1 : -1)
        carve(x, a.Y);
    for (int32_t y = a.Y; y != b.Y; y += a.Y < b.Y ? 1 : -1)
        carve(b.X, y);
}

// Each side moves out by 0 or 1 at random: a RoomWidth of 5 gives 2 + 1 + 2 cells plus up to two
// more, so 5 to 7. The 64-bit sums cannot overflow with large room sizes, and clipping before the
// loops keeps them within the layer.
void TDungeonGenerator::CarveRoom(TDungeonGrid& grid, int32_t x, int32_t y, int32_t value) const
{
    const int64_t halfWidth = FMap.RoomWidth / 2, halfHeight = FMap.RoomHeight / 2;
    const int64_t left = std::max<int64_t>(0, x - Random(2) - halfWidth);
    const int64_t top = std::max<int64_t>(0, y - Random(2) - halfHeight);
    const int64_t right = std::min<int64_t>(x + Random(2) + halfWidth, FLayer.Width() - 1);
    const int64_t bottom = std::min<int64_t>(y + Random(2) + halfHeight, FLayer.Height() - 1);
    for (int64_t j = top; j <= bottom; ++j)
        for (int64_t i = left; i <= right; ++i)
            SetGridCell(grid, static_cast<int32_t>(i), static_cast<int32_t>(j), value);
}

// Fills from x0 up to but not including x1. When blocked, the cells before the obstacle stay
// filled, so the corridor connects to whatever stopped it.
bool TDungeonGenerator::FillRowUntilBlocked(TDungeonGrid& grid, int32_t x0, int32_t x1, int32_t y,
                                            int32_t value) const
{
    for (int32_t x = x0; x != x1; x += x0 < x1 ? 1 : -1) {
        if (!IsGridFree(grid, x, y))
            return false;
        SetGridCell(grid, x, y, value);
    }
    return true;
}

bool TDungeonGenerator::FillColumnUntilBlocked(TDungeonGrid& grid, int32_t x, int32_t y0, int32_t y1,
                                               int32_t value) const
{
    for (int32_t y = y0; y != y1; y += y0 < y1 ? 1 : -1) {
        if (!IsGridFree(grid, x, y))
            return false;
        SetGridCell(grid, x, y, value);
    }
    return true;
}

// Walks in segments of stepX or stepY cells. A draw above 3 means the starting direction, so the
// walk tends that way; a turn straight back becomes the next direction clockwise. The first
// segment must go in the starting direction, or there is no walk: for right, draws 1 and 4 to 7
// pass, which is 5 of 8.
void TDungeonGenerator::RandomWalk(TDungeonGrid& grid, int32_t x, int32_t y, int32_t direction, int32_t stepY,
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
        // The position moves to the segment's end, a cell not yet filled, so the next segment can
        // start there without blocking itself.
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
