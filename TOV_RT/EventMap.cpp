/*
 * Build flattens a map's events and start positions into one number per cell, row by row, so that
 * finding what stands on a cell is a single array read. DrawEvent turns such a number back into a
 * picture: start positions and small or dim cells become marks, other events show the tile or
 * character of their first page. The grid is a copy, so Build must come first and run again once
 * events have moved or gone.
 */
#include "TOV_RT/EventMap.h"

#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Errors.h"

TZynEventMap::TZynEventMap() { FScratch.SetSize(16, 16); }

void TZynEventMap::Build(TZynMapTree& mapTree, TZynMap& map)
{
    FMapTree = &mapTree;
    // The map is kept by pointer for DrawEvent, so it must outlive the drawing.
    FMap = &map;
    FWidth = map.Width;
    FHeight = map.Height;
    FCells.assign(static_cast<size_t>(FWidth) * FHeight, 0);
    auto inside = [this](int32_t x, int32_t y) { return x >= 0 && x < FWidth && y >= 0 && y < FHeight; };
    FLeftOut.clear();
    for (int32_t i = 0; i < map.Events.Count(); ++i) {
        const TZynEventItem& event = *map.Events.GetItem(i);
        // Ids from 60001 up would read as start positions. Events outside the map are dropped
        // without being listed, and of two on one cell the later stays.
        if (event.Id < 1 || event.Id >= kStartPositionCell)
            FLeftOut.push_back(event.Id);
        else if (inside(event.X, event.Y))
            FCells[static_cast<size_t>(event.Y) * FWidth + event.X] = event.Id;
    }
    const TZynMapStartPosition& starts = *mapTree.StartPositions;
    // Start positions come after the events and so replace an event on the same cell.
    for (int32_t kind = kStartParty; kind <= kStartAirship; ++kind)
        // The shown map's own id: with an area selected the tree's current id is the area's.
        if (starts.GetMapId(kind) == map.Id && inside(starts.GetX(kind), starts.GetY(kind)))
            FCells[static_cast<size_t>(starts.GetY(kind)) * FWidth + starts.GetX(kind)] = kStartPositionCell + kind;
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
    // The id is looked up afresh, so an event deleted since Build trips the assertion.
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
            // A whole 16 x 16 tile would cover the square's edge, so it is drawn aside and its
            // middle 11 x 11 pixels are copied.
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
    // Frames are 24 x 32 pixels, and a character takes 72 x 128, four to a row: index 5, pattern
    // 1, direction 2 starts at (96, 192).
    const int32_t column = (page->CharIndex % 4) * 72 + page->Pattern * 24;
    const int32_t row = (page->CharIndex / 4) * 128 + page->Direction * 32;
    if (large)
        board.DrawSheet(x + 5, y + 5, sheet, Bounds(column + 1, row + 6, 21, 21));
    else
        board.DrawSheet(x + 2, y + 2, sheet, Bounds(column + 6, row + 9, 11, 11));
}
