/*
 * Checks the small geometry, formatting and drawing helpers on literal values, with edges worked
 * out by hand. Rectangles exclude their right and bottom edges, and the drawing test reads single
 * 16-bit pixels back from a board.
 */
#include "TOV_RT/Routines.h"

#include <gtest/gtest.h>

TEST(SelectionRectangles, PointsToRectCoversBothCells)
{
    // The corners may come in either order: the smaller coordinates give 3,2 and the larger ones
    // plus one give 6,5, so both cells lie inside.
    EXPECT_EQ(PointsToRect({5, 2}, {3, 4}), (TRect{3, 2, 6, 5}));
    EXPECT_EQ(PointsToRect({1, 1}, {1, 1}), (TRect{1, 1, 2, 2}));
    EXPECT_EQ(ScaleRect({1, 2, 3, 4}, 32), (TRect{32, 64, 96, 128}));
}

TEST(SelectionRectangles, FitRectShrinksKeepingProportionsAndCentres)
{
    // 640x240 is halved to 320x120 and centred at (240 - 120) / 2 = 60. The 100x50 size already
    // fits and is not enlarged. A zero width or an empty area must come through without a division
    // by zero.
    const std::tuple<TRect, TRect, TRect> cases[] = {
        {{0, 0, 320, 240}, {0, 0, 640, 240}, Bounds(0, 60, 320, 120)},
        {{0, 0, 320, 240}, {0, 0, 100, 50}, Bounds(110, 95, 100, 50)},
        {{0, 0, 320, 240}, {0, 0, 240, 480}, Bounds(100, 0, 120, 240)},
        {{0, 0, 100, 100}, {0, 0, 0, 400}, Bounds(50, 0, 0, 100)},
        {{0, 0, 0, 0}, {0, 0, 10, 10}, Bounds(0, 0, 0, 0)},
    };
    for (const auto& [area, size, expected] : cases)
        EXPECT_EQ(FitRect(area, size), expected) << size.Right << "x" << size.Bottom;
}

TEST(SelectionRectangles, AutoScrollStepGrowsWithTheDistanceUpToTwenty)
{
    // These values fit half the distance rounded down, held between 0 and 20.
    EXPECT_EQ(AutoScrollStep(7), 3);
    EXPECT_EQ(AutoScrollStep(100), 20);
    EXPECT_EQ(AutoScrollStep(-4), 0);
    EXPECT_EQ(AutoScrollStep(41), 20);
}

TEST(SelectionRectangles, FormatRangeJoinsTwoNumbersWithoutBlanks)
{
    EXPECT_EQ(FormatRange(3, 3), "3");
    EXPECT_EQ(FormatRange(1, 12), "1-12");
    EXPECT_EQ(FormatRange(-2, 5), "-2-5");
}

TEST(CursorFrame, DrawsFourOutlinesInsideTheRectangle)
{
    TCorviaBoard board;
    board.SetSize(12, 12);
    FillBoardRect(board, {0, 0, 12, 12}, 0x1111);
    DrawCursorFrame(board, 0x0000FF, {1, 1, 11, 11});
    auto at = [&board](int x, int y) { return board.GetScanLine(y)[x]; };
    EXPECT_EQ(at(0, 0), 0x1111);
    EXPECT_EQ(at(1, 1), 0x0000);    // black at the rectangle
    EXPECT_EQ(at(10, 5), 0x0000);   // its right edge is the last column inside
    EXPECT_EQ(at(11, 5), 0x1111);
    EXPECT_EQ(at(2, 2), 0xF800);    // the colour one inside (red)
    EXPECT_EQ(at(9, 9), 0xF800);
    EXPECT_EQ(at(3, 6), 0xFFFF);    // white two inside
    EXPECT_EQ(at(4, 4), 0x0000);    // black three inside
    EXPECT_EQ(at(5, 5), 0x1111);    // the middle stays
    // Hanging over the board's edge is cut off.
    DrawCursorFrame(board, 0x00FF00, {-2, -2, 20, 20});
    // The rectangle starts at -2, so black and green fall off the board and the white third
    // outline lands on row 0.
    EXPECT_EQ(at(0, 0), 0xFFFF);
    EXPECT_EQ(ColorToBoardPixel(0x00FF00), 0x07E0);
    // Red sits in the low byte. Five bits of red, six of green and five of blue give F800 + 07E0 +
    // 0010, as 128 / 8 is 16.
    EXPECT_EQ(ColorToBoardPixel(0x0080FFFF), 0xFFF0);  // red 255, green 255, blue 128
}
