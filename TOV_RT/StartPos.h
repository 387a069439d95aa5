#pragma once
// The marks of start positions and events on a map view: five marks (the party, the raft, the
// boat, the airship and a plain event) for cells of 32, 16, 8 and 4 pixels.
#include <array>
#include <cstdint>

#include "TOV_RT/CorviaSheet.h"

class TStartPosMark {
public:
    static constexpr int32_t kEventMark = 4;

    TStartPosMark();

    // Draws mark Kind at (X, Y) for a cell of Size pixels (nothing for another size); half
    // transparent when Dim.
    void Draw(TCorviaBoard& board, int32_t x, int32_t y, int32_t kind, int32_t size, bool dim);

private:
    std::array<TCorviaSheet, 4> FSheets;
};
