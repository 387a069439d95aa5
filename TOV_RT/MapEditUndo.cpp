/*
 * Keeps map states in a ring of three layer pairs. A push copies both layers into the pair at
 * Position and steps on, so a fourth push overwrites the oldest; Undo steps back and copies that
 * pair into the map. Cells alone are stored, so wrap flags and base values are not undone.
 */
#include "TOV_RT/MapEditUndo.h"

#include "TOV_RT/ZD_Map.h"
#include "platform/Errors.h"

// Sizes the six layers together, which lets PushLayers compare just the first with the map.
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
    // Adding 2 modulo 3 steps back one pair without going negative: 0 becomes 2.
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
    // The cells stay in memory, but with Count at 0 Undo no longer reads them.
    Position = 0;
    Count = 0;
}
