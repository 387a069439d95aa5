#pragma once
// Map editing: what a tile value means, the tile layers of a map with their wrap-around reads and
// the shaping of autotiles from their neighbours, the brush, the undo ring of whole maps and the
// grid of what stands on each cell.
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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/StartPos.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"

class TZynEvent;
class TZynMap;
class TZynMapTree;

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

// A working grid of the dungeon generator: one value per cell of a layer, row by row, and
// kDungeonEmpty where nothing was carved or marked (tile values are never negative).
using TDungeonGrid = std::vector<int32_t>;
inline constexpr int32_t kDungeonEmpty = -1;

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
    void WriteCells(std::string& bytes) const;

    // Shapes the cell as Value would be there: the bits of Mask are taken from the neighbours,
    // the others from the shape Value already has. Plain and upper values stay as they are.
    // A neighbour outside the layer counts as the same, or as different with OutsideDiffers
    // (the map editor's Ctrl key, which gives autotiles edges along the border).
    void ReshapeCell(int32_t x, int32_t y, int32_t mask, int32_t value, bool outsideDiffers = false);
    void ReshapeCellWrapped(int32_t x, int32_t y, int32_t mask, int32_t value);
    // Writes FillValue at (X, Y) shaped from its neighbours, and reshapes the eight neighbours.
    void PlaceAutoTile(int32_t x, int32_t y);

    // Replaces the layer with a random dungeon laid through the events and the vehicles' start
    // positions on this map, as the map's generator settings say. Pass 1 is the upper layer
    // (obstacles in mode 3), pass 0 the lower one: mode 0 winding passages, 1 rooms joined by
    // passages, 2 a maze, 3 one room; another mode carves only around the waypoints.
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

    bool HorzWrap = false;
    bool VertWrap = false;
    int32_t BaseValue = 0;  // 0 on the lower layer, 10000 on the upper
    int32_t FillValue = 0;
    // The map whose tile set tells which autotiles join; may be null (none join).
    TZynMap* Map = nullptr;

private:
    using TLinks = std::array<int8_t, 18>;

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
    TLinks AutoTileLinks() const;
    void Reshape(int32_t x, int32_t y, int32_t mask, int32_t value, const TLinks& links,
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

// The last three states of a map's two layers, for undo. A snapshot keeps the size it was taken
// at; one that no longer fits the map empties the ring.
class TZynMapEditUndoManager {
public:
    void SetSize(int32_t width, int32_t height);
    void Push(TZynMap& map);
    // The same with two layers the caller copied before a change.
    void PushLayers(TZynMap& map, const TZynMapLayer& lower, const TZynMapLayer& upper);
    // Puts the last snapshot back into the map; nothing when the ring is empty.
    void Undo(TZynMap& map);
    void Clear();

    int32_t Position = 0;  // the pair the next snapshot goes to
    int32_t Count = 0;     // snapshots that can be undone

private:
    std::array<TZynMapLayer, 6> FLayers;  // pairs: lower, upper
};

// Start positions in the event grid: the party, the raft, the boat and the airship.
inline constexpr int32_t kStartPositionCell = 60001;

// What stands on each cell of a map: an event id, a start position (60001 to 60004) or 0.
class TZynEventMap {
public:
    TZynEventMap();

    void Build(TZynMapTree& mapTree, TZynMap& map);
    // -1 outside the map. Only after Build.
    int32_t GetEventId(int32_t x, int32_t y) const;
    // Draws what a grid value shows into the cell whose top-left corner is (X, Y).
    void DrawEvent(TCorviaBoard& board, int32_t x, int32_t y, int32_t cellSize, int32_t eventId, bool dim);

private:
    std::vector<uint16_t> FCells;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FBuilt = false;
    TZynMapTree* FMapTree = nullptr;
    TZynMap* FMap = nullptr;
    TStartPosMark FMarks;
    TCorviaBoard FScratch;
};
