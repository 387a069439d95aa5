/*
 * Checks which tile cell a mouse press selects in the chooser and which presses it ignores.
 * PressAt opens a new chooser at cell (1, 1) for each row, so {1, 1} as the result means the press
 * was refused.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "controls/OpaquePaint.h"
#include "shell/SelMap.h"
#include "tests/shell/PickerTestSupport.h"

namespace {

// The chooser shown for Slot from cell (1, 1); answers the cell after a press at (X, Y).
TPoint PressAt(int32_t slot, int x, int y)
{
    TZynChipSetItem chipSet(1);
    TFormSelMap chooser(nullptr);
    chooser.ChipSet = &chipSet;
    chooser.Slot = slot;
    chooser.ChipX = 1;
    chooser.ChipY = 1;
    chooser.show();
    auto* tiles = Control<TOpaquePaintBox>(chooser, "PaintBox1");
    // Cells are 32 pixels wide and high: 6 columns, with 24 rows from slot 6 upwards and 27 below
    // it.
    EXPECT_EQ(tiles->height(), slot >= 6 ? 768 : 864);
    EXPECT_EQ(tiles->width(), 192);
    chooser.PaintBox1MouseDown(x, y);
    return {chooser.ChipX, chooser.ChipY};
}

}  // namespace

TEST(SelMapTest, APressChoosesTheCellWhereTheSlotsTilesFit)
{
    struct TRow {
        int32_t Slot;
        int X, Y;
        TPoint Chosen;
    };
    // For slots 6 and 8 a press also needs a column to the right and a row below, so (4, 22) is
    // the last cell accepted, while slot 0 accepts (5, 26).
    const TRow rows[] = {
        {6, 70, 100, {2, 3}},
        {6, 5 * 32 + 3, 40, {1, 1}},   // sixth column: the block would not fit
        {8, 10, 23 * 32 + 5, {1, 1}},  // last row
        {8, 4 * 32, 22 * 32, {4, 22}},
        {0, 5 * 32 + 3, 26 * 32 + 1, {5, 26}},
        {3, 192, 10, {1, 1}},  // right of the tiles
        {3, 10, 27 * 32, {1, 1}},
    };
    for (const TRow& row : rows) {
        const TPoint chosen = PressAt(row.Slot, row.X, row.Y);
        EXPECT_EQ(chosen.X, row.Chosen.X) << row.Slot << " " << row.X << "," << row.Y;
        EXPECT_EQ(chosen.Y, row.Chosen.Y) << row.Slot << " " << row.X << "," << row.Y;
    }
}

TEST(SelMapTest, WithoutATileSetNothingIsDrawnAndACellCanStillBeChosen)
{
    TFormSelMap chooser(nullptr);
    chooser.show();
    // 40 / 32 gives 1 on both axes.
    chooser.PaintBox1MouseDown(40, 40);
    EXPECT_EQ(chooser.ChipX, 1);
    EXPECT_EQ(chooser.ChipY, 1);
}
