/*
 * Draws small sheets and boards onto a 16-bit board and compares the pixels that result, covering
 * clipping, opacity, transparency, brightness, stretching and zooming. Most tests fill a sheet
 * from rows of digits and give it a palette in which an index is its own colour, so that a drawn
 * board can be read back as digits, with a dot for 0. Such a hand-made palette lasts as long as
 * sheet and board have the same brightness, since drawing at another one folds the sheet's palette
 * anew.
 */
#include "TOV_RT/CorviaSheet.h"

#include <gtest/gtest.h>

#include "tests/TOV_RT/ImageChecks.h"

namespace {

// A sheet whose index i folds to the 16-bit value i, so board pixels show the index drawn.
void FillIndexSheet(TCorviaSheet& sheet, const std::vector<std::string>& rows)
{
    FillSheet(sheet, rows);
    // HighPalette is written directly and UpdatePalette is not called afterwards, as it would
    // replace these values with ones folded from Palette.
    for (int i = 0; i < 256; ++i)
        sheet.HighPalette[i] = static_cast<uint16_t>(i);
}

// Reads through GetScanLine, so the padding at the end of a row never shows up in the result.
std::vector<std::string> Rows(const TCorviaBoard& board)
{
    return DigitRows(board.GetWidth(), board.GetHeight(),
                     [&](int32_t x, int32_t y) { return board.GetScanLine(y)[x]; });
}

void FillBoard(TCorviaBoard& board, uint16_t value)
{
    for (int32_t y = 0; y < board.GetHeight(); ++y)
        std::fill_n(board.GetScanLine(y), board.GetWidth(), value);
}

}  // namespace

TEST(CorviaBoard, SizeClearsAndPitch)
{
    // Three 16-bit pixels take 6 bytes, padded to 8 a line. Pitch is the distance between two
    // rows, so it is 0 while there are fewer than two.
    TCorviaBoard board;
    EXPECT_EQ(board.Pitch(), 0);
    EXPECT_EQ(board.Brightness, 100);
    board.SetSize(3, 1);
    EXPECT_EQ(board.Pitch(), 0);
    EXPECT_EQ(board.BytesPerLine(), 8);
    board.SetSize(3, 2);
    EXPECT_EQ(board.Pitch(), 8);
    // Row 1 starts 4 pixels, that is 8 bytes, after row 0: rows lie top down in memory.
    EXPECT_EQ(board.GetScanLine(1), board.GetScanLine(0) + 4);

    std::fill_n(board.GetBits(), 16, 0xAB);  // row padding included
    // Setting the same size again still clears the board, unlike a sheet, which keeps its pixels
    // then.
    board.SetSize(3, 2);
    EXPECT_EQ(std::count(board.GetBits(), board.GetBits() + 16, 0), 16);
    std::fill_n(board.GetBits(), 16, 0xAB);
    board.Clear();
    EXPECT_EQ(std::count(board.GetBits(), board.GetBits() + 16, 0), 16);
}

TEST(CorviaBoard, OpacityBlendsPerChannel)
{
    // The weights are opacity + 1 for the source and 256 - opacity for the board. Red at 128 gives
    // (129 x 31 + 128 x 10) >> 8 = 5279 >> 8 = 20. An opacity above 255 draws like 255.
    struct Case {
        int32_t Opacity;
        uint16_t Expected;
    } cases[] = {
        {255, Fold(31, 63, 31)},
        {300, Fold(31, 63, 31)},
        {254, Fold(30, 62, 30)},  // (255 x source + 2 x board) >> 8
        {128, Fold(20, 41, 18)},  // (129 x source + 128 x board) >> 8
        {0, Fold(10, 20, 5)},     // (1 x source + 256 x board) >> 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Opacity);
        TCorviaSheet sheet;
        sheet.SetSize(1, 1);
        sheet.GetScanLine(0)[0] = 1;
        sheet.Palette[1] = {255, 255, 255, 0};
        // DrawSheet takes its colours from HighPalette, so the white put into Palette has to be
        // folded first.
        sheet.UpdatePalette();
        sheet.Opacity = c.Opacity;
        TCorviaBoard board;
        board.SetSize(1, 1);
        board.GetScanLine(0)[0] = Fold(10, 20, 5);
        board.DrawSheet(0, 0, sheet, sheet.GetBoundsRect());
        EXPECT_EQ(board.GetScanLine(0)[0], c.Expected);
    }
}

TEST(CorviaBoard, TransparentIndexZeroLeavesTheBoardAtAnyOpacity)
{
    for (int32_t opacity : {255, 128, 0}) {
        SCOPED_TRACE(opacity);
        TCorviaSheet sheet;
        FillIndexSheet(sheet, {"..", ".3"});
        sheet.Transparent = true;
        sheet.Opacity = opacity;
        TCorviaBoard board;
        board.SetSize(2, 2);
        FillBoard(board, 7);
        // The source is the sheet's top row, which holds nothing but index 0.
        board.DrawSheet(0, 0, sheet, {0, 0, 2, 1});
        EXPECT_EQ(Rows(board), (std::vector<std::string>{"77", "77"}));
        // One pixel of index 0 stretched over the whole board must leave it alone too.
        board.StretchDrawSheet({0, 0, 2, 2}, sheet, {0, 0, 1, 1});
        EXPECT_EQ(Rows(board), (std::vector<std::string>{"77", "77"}));
    }
    TCorviaSheet sheet;
    FillIndexSheet(sheet, {"..", ".3"});
    TCorviaBoard board;
    board.SetSize(2, 2);
    FillBoard(board, 7);
    board.DrawSheet(0, 0, sheet, sheet.GetBoundsRect());  // not transparent: index 0 drawn
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"..", ".3"}));
}

TEST(CorviaBoard, DrawSheetClipsEveryEdgeAndKeepsPositions)
{
    // What is cut off at a left or top edge moves the other side along. A source starting at -3
    // loses three columns, so the first real one lands at X + 3; a board position of -2 skips two
    // source columns, so "3" comes first.
    struct Case {
        const char* Name;
        int32_t X, Y;
        TRect Source;
        std::vector<std::string> Expected;
    } cases[] = {
        {"inside", 1, 1, {0, 0, 3, 2}, {".....", ".123.", ".456.", "....."}},
        {"sheet left edge -3", 0, 0, {-3, 0, 2, 1}, {"...12", ".....", ".....", "....."}},
        {"sheet top edge", 1, 0, {0, -2, 2, 2}, {".....", ".....", ".12..", ".45.."}},
        {"sheet right and bottom", 0, 0, {1, 1, 9, 9}, {"56...", ".....", ".....", "....."}},
        {"board left", -2, 0, {0, 0, 3, 2}, {"3....", "6....", ".....", "....."}},
        {"board top", 0, -1, {0, 0, 3, 2}, {"456..", ".....", ".....", "....."}},
        {"board right", 3, 0, {0, 0, 3, 2}, {"...12", "...45", ".....", "....."}},
        {"board bottom", 0, 3, {0, 0, 3, 2}, {".....", ".....", ".....", "123.."}},
        {"outside", 5, 0, {0, 0, 3, 2}, {".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCorviaSheet sheet;
        FillIndexSheet(sheet, {"123", "456"});
        TCorviaBoard board;
        board.SetSize(5, 4);
        board.DrawSheet(c.X, c.Y, sheet, c.Source);
        EXPECT_EQ(Rows(board), c.Expected);

        // DrawBoard clips the same way.
        TCorviaBoard source;
        // This board holds the sheet's indices as pixel values, so the same expected rows serve
        // for DrawBoard.
        source.SetSize(3, 2);
        source.DrawSheet(0, 0, sheet, sheet.GetBoundsRect());
        TCorviaBoard copy;
        copy.SetSize(5, 4);
        copy.DrawBoard(c.X, c.Y, source, c.Source);
        EXPECT_EQ(Rows(copy), c.Expected);
    }
}

TEST(CorviaBoard, BoardBrightnessRefoldsTheSheet)
{
    TCorviaSheet sheet;
    sheet.SetSize(1, 1);
    sheet.Palette[0] = {248, 0, 0, 0};
    sheet.UpdatePalette();
    TCorviaBoard board;
    board.SetSize(1, 1);
    board.Brightness = 50;
    board.DrawSheet(0, 0, sheet, sheet.GetBoundsRect());
    // Drawing writes the board's brightness into the sheet and refolds its palette: 248 x 50 / 100
    // = 124, and 124 >> 3 = 15. The sheet keeps that brightness after the call.
    EXPECT_EQ(sheet.Brightness, 50);
    EXPECT_EQ(board.GetScanLine(0)[0], Fold(15, 0, 0));
    // Same brightness: no refold, the palette as it stands is used.
    sheet.HighPalette[0] = 9;
    board.DrawSheet(0, 0, sheet, sheet.GetBoundsRect());
    EXPECT_EQ(board.GetScanLine(0)[0], 9);
}

TEST(CorviaBoard, StretchDrawSheet)
{
    TCorviaSheet sheet;
    FillIndexSheet(sheet, {"12", "34"});
    // A board pixel takes the source pixel at offset x source size / destination size, rounded
    // down. With the destination from -2 to 6, board column 0 is offset 2, and 2 x 2 / 8 = 0;
    // column 2 is offset 4, which gives 1. Measured from the clipped edge the result would differ.
    // Source positions past the sheet draw nothing.
    struct Case {
        const char* Name;
        TRect Dest;
        TRect Source;
        std::vector<std::string> Expected;
    } cases[] = {
        {"doubling a row", {0, 0, 4, 1}, {0, 0, 2, 1}, {"1122", "....", "...."}},
        {"mapping from the unclipped rectangle", {-2, 0, 6, 1}, {0, 0, 2, 1}, {"1122", "....", "...."}},
        {"source past the sheet", {0, 0, 4, 1}, {1, 0, 3, 1}, {"22..", "....", "...."}},
        {"shrinking", {1, 0, 2, 2}, {0, 0, 2, 2}, {".1..", ".3..", "...."}},
        {"rows", {0, 0, 1, 3}, {1, 0, 2, 2}, {"2...", "2...", "4..."}},
        {"empty destination", {2, 2, 2, 3}, {0, 0, 2, 2}, {"....", "....", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCorviaBoard board;
        board.SetSize(4, 3);
        board.StretchDrawSheet(c.Dest, sheet, c.Source);
        EXPECT_EQ(Rows(board), c.Expected);
    }

    // Equal sizes draw exactly what DrawSheet draws, clipping and opacity included.
    sheet.Opacity = 100;
    TCorviaBoard stretched, drawn;
    stretched.SetSize(4, 3);
    drawn.SetSize(4, 3);
    FillBoard(stretched, Fold(3, 3, 3));
    FillBoard(drawn, Fold(3, 3, 3));
    // Just one pixel of this rectangle is on the board, at (0, 2), and it shows the sheet's pixel
    // (1, 0).
    stretched.StretchDrawSheet({-1, 2, 1, 4}, sheet, {0, 0, 2, 2});
    drawn.DrawSheet(-1, 2, sheet, {0, 0, 2, 2});
    EXPECT_EQ(Rows(stretched), Rows(drawn));
    // Without this check the comparison above would also pass if neither call drew anything.
    EXPECT_NE(drawn.GetScanLine(2)[0], Fold(3, 3, 3));
}

TEST(CorviaBoard, DrawSheetZoomed)
{
    TCorviaSheet sheet;
    sheet.SetSize(16, 8);
    // One fill covers all eight rows because a sheet's rows follow each other without padding.
    std::fill_n(sheet.GetScanLine(0), 16 * 8, 1);
    sheet.HighPalette[1] = 1;
    auto drawnArea = [](const TCorviaBoard& board) {
        // Starts inside out, so the first drawn pixel sets all four sides; a board with nothing
        // drawn keeps this rectangle and matches no case.
        TRect area{board.GetWidth(), board.GetHeight(), 0, 0};
        for (int32_t y = 0; y < board.GetHeight(); ++y)
            for (int32_t x = 0; x < board.GetWidth(); ++x)
                if (board.GetScanLine(y)[x] != 0)
                    area = {std::min(area.Left, x), std::min(area.Top, y), std::max(area.Right, x + 1),
                            std::max(area.Bottom, y + 1)};
        return area;
    };
    // The sheet point (8, 4) stays at board position (50, 50) at any of these zooms. At 1.25 the
    // left side is 50 - 8 x 1.25 = 40 and the width 16 x 1.25 = 20, so the right side is 60.
    struct Case {
        double Zoom;
        TRect Expected;
    } cases[] = {{2, {34, 42, 66, 58}}, {1, {42, 46, 58, 54}}, {0.5, {46, 48, 54, 52}}, {1.25, {40, 45, 60, 55}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Zoom);
        TCorviaBoard board;
        board.SetSize(100, 100);
        board.DrawSheetZoomed(50, 50, sheet, sheet.GetBoundsRect(), 8, 4, c.Zoom);
        EXPECT_EQ(drawnArea(board), c.Expected);
    }
}
