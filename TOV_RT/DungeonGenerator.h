#pragma once
// The dungeon generator: fills a layer of a map with a random dungeon laid through the map's
// events and its vehicles' start positions, as the map's generator settings say.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

class TZynEvent;
class TZynMap;
class TZynMapLayer;
class TZynMapTree;

// The tile values a dungeon is built of: the map's generator slots 0 to 5, then the obstacles of
// slots 6 to 8, each a 2 x 2 block: top-left, top-right, bottom-left, bottom-right.
struct TDungeonChips {
    int32_t Ceiling = 0;
    int32_t WallBottom = 0;
    int32_t WallTop = 0;
    int32_t FloorA = 0;
    int32_t FloorB = 0;
    int32_t FloorC = 0;
    std::array<std::array<int32_t, 4>, 3> Obstacles{};  // A, B, C
};

// A working grid of the generator: one value per cell of a layer, row by row, and kDungeonEmpty
// where nothing was carved or marked (tile values are never negative).
using TDungeonGrid = std::vector<int32_t>;
inline constexpr int32_t kDungeonEmpty = -1;

class TDungeonGenerator {
public:
    // Works on Layer, one of Map's two: the map gives the room size, the corridor width and the
    // wall, floor and obstacle flags, and its id the start positions that lie on it.
    TDungeonGenerator(TZynMapLayer& layer, const TZynMap& map) : FLayer(layer), FMap(map) {}

    // Replaces the layer with a random dungeon. Pass 1 is the upper layer (obstacles in mode 3),
    // pass 0 the lower one: mode 0 winding passages, 1 rooms joined by passages, 2 a maze, 3 one
    // room; another mode carves only around the waypoints.
    void GenerateDungeon(int32_t pass, int32_t mode, const TDungeonChips& chips, const TZynEvent& events,
                         const TZynMapTree& mapTree);

    // The generator's steps on a grid of the layer's size; writes outside the layer are ignored.
    // L-shaped passages from A to B: along the left end's row then the right end's column, or
    // mirrored along the right end's row and the left end's column. Branch is where the next
    // passage starts: B, or for the first kind a random cell of its row.
    void DrawPassage(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value, TPoint& branch) const;
    void DrawPassageMirrored(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value, TPoint& branch) const;
    // Along A's row, then B's column, B excluded; a room wherever another passage is crossed.
    void CarvePath(TDungeonGrid& grid, TPoint a, TPoint b, int32_t value) const;
    // A room of the map's room size about (X, Y), each side one cell further at random.
    void CarveRoom(TDungeonGrid& grid, int32_t x, int32_t y, int32_t value) const;
    // Fills from the first coordinate toward the second, which is excluded; false at the first
    // cell already taken or outside the layer.
    bool FillRowUntilBlocked(TDungeonGrid& grid, int32_t x0, int32_t x1, int32_t y, int32_t value) const;
    bool FillColumnUntilBlocked(TDungeonGrid& grid, int32_t x, int32_t y0, int32_t y1, int32_t value) const;
    // Steps of StepX or StepY cells in directions 0 up, 1 right, 2 down, 3 left, keeping the first
    // direction half of the time and never turning back, until a step meets a taken cell.
    void RandomWalk(TDungeonGrid& grid, int32_t x, int32_t y, int32_t direction, int32_t stepY, int32_t stepX,
                    int32_t value) const;
    void SetGridCell(TDungeonGrid& grid, int32_t x, int32_t y, int32_t value) const;

private:
    // The value of a grid cell; empty outside the layer.
    int32_t GridCell(const TDungeonGrid& grid, int32_t x, int32_t y) const;
    // Cells outside the layer count as taken, so that no walk or fill leaves it.
    bool IsGridFree(const TDungeonGrid& grid, int32_t x, int32_t y) const;
    void SetGridBorder(TDungeonGrid& grid, int32_t value) const;
    // The map's events, its vehicles' start positions and random points, shuffled.
    std::vector<TPoint> Waypoints(const TZynEvent& events, const TZynMapTree& mapTree) const;
    // Passages from waypoint to waypoint, each starting where the last one branched.
    void DrawPassageChain(TDungeonGrid& mark, const std::vector<TPoint>& waypoints, int32_t value) const;
    void DrawMaze(TDungeonGrid& mark, const std::vector<TPoint>& waypoints, int32_t value) const;
    // Mode 3's upper layer: obstacles of 2 x 2 tiles, never on a waypoint.
    void PlaceObstacles(TDungeonGrid& mark, const TDungeonChips& chips, const std::vector<TPoint>& waypoints);

    TZynMapLayer& FLayer;
    const TZynMap& FMap;
};
