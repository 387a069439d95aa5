#pragma once
// The grid of what stands on each cell of a map, which every map view builds to find and draw
// the events and start positions.
#include <cstdint>
#include <vector>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/StartPos.h"

class TZynMap;
class TZynMapTree;

// Start positions in the event grid: the party, the raft, the boat and the airship.
inline constexpr int32_t kStartPositionCell = 60001;

// What stands on each cell of a map: an event id, a start position (60001 to 60004) or 0.
class TZynEventMap {
public:
    TZynEventMap();

    // Events whose id the grid cannot hold (below 1, or from the start positions' values up)
    // are left out of it and listed by LeftOut.
    void Build(TZynMapTree& mapTree, TZynMap& map);
    const std::vector<int32_t>& LeftOut() const { return FLeftOut; }
    // -1 outside the map. Only after Build.
    int32_t GetEventId(int32_t x, int32_t y) const;
    // Draws what a grid value shows into the cell whose top-left corner is (X, Y).
    void DrawEvent(TCorviaBoard& board, int32_t x, int32_t y, int32_t cellSize, int32_t eventId, bool dim);

private:
    std::vector<int32_t> FCells;
    std::vector<int32_t> FLeftOut;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FBuilt = false;
    TZynMapTree* FMapTree = nullptr;
    TZynMap* FMap = nullptr;
    TStartPosMark FMarks;
    TCorviaBoard FScratch;
};
