#pragma once
// The undo ring of the map editor.
#include <array>
#include <cstdint>

#include "TOV_RT/MapEditUtils.h"

class TZynMap;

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
