/*
 * Turns a tick into a frame of a character's block, loads that block from a character set and
 * paints the frame at twice its size. The hero and vehicle frames share WalkingFrame and differ
 * only in the order of the facings' rows. The frame's coordinates are relative to the block, so
 * the sheet must hold the one block that LoadCharacterBlock reads.
 */
#include "events/commands/CharacterPreview.h"

#include <array>

#include <QSize>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "controls/BoardCanvas.h"
#include "platform/Numbers.h"

namespace {

constexpr int32_t kBlocksAcross = 4;
constexpr int32_t kLastBlock = 7;
constexpr int32_t kFrameWidth = 24;
constexpr int32_t kFrameHeight = 32;
constexpr int32_t kTicksPerFacing = kWalkingCycle / 4;
constexpr std::array<int32_t, 4> kStepLefts = {24, 0, 24, 48};

TRect WalkingFrame(int32_t tick, const std::array<int32_t, 4>& facingTops)
{
    // At tick 37 a hero shows step 37 % 4 = 1, left 0, and facing 37 / 16 = 2, top 0. Tick must
    // not be negative, as its remainder would index before the arrays.
    return Bounds(kStepLefts[static_cast<size_t>(tick % 4)],
                  facingTops[static_cast<size_t>(tick / kTicksPerFacing % 4)], kFrameWidth, kFrameHeight);
}

}  // namespace

TRect HeroGraphicFrame(int32_t tick) { return WalkingFrame(tick, {64, 96, 0, 32}); }

TRect VehicleGraphicFrame(int32_t tick) { return WalkingFrame(tick, {96, 0, 32, 64}); }

void LoadCharacterBlock(TCorviaSheet& sheet, const std::string& name, int32_t index)
{
    index = Clamp(index, 0, kLastBlock);
    // Index 6 is column 2 of row 1, so its block starts at (144, 128).
    const TPoint origin{kCharacterBlockWidth * (index % kBlocksAcross), kCharacterBlockHeight * (index / kBlocksAcross)};
    sheet.LoadFromFileAt(FindMaterialFile(name, "CharSet", PictureExtensions), origin, false);
}

void PaintWalkingFrame(QPainter& canvas, TCorviaSheet& sheet, QSize size, int32_t left, const TRect& frame)
{
    TCorviaBoard board;
    board.SetSize(size.width(), size.height());
    FillBoardRect(board, Bounds(0, 0, size.width(), size.height()), sheet.HighPalette[0]);
    board.StretchDrawSheet(Bounds(left, 0, 2 * kFrameWidth, 2 * kFrameHeight), sheet, frame);
    DrawBoardTo(canvas, board, 0, 0);
}
