// The tile values behind the palette's cells, and the normalisation of picked values.
#include <gtest/gtest.h>

#include "TOV_RT/TilePalette.h"

namespace {

struct TCell {
    int32_t Page, Column, Row, Value;
};

// On page 0, row 1 starts blocks of 50 that show their last value: column 5 of row 2 is block 11,
// so 4000 + 550 + 49 = 4599. From row 3 on, values count up by cell: row 26, column 5 gives 5000 +
// 23 * 6 + 5 = 5143.
const TCell kCells[] = {
    {0, 0, 0, 49},    {0, 2, 0, 2049},  {0, 3, 0, 3000},  {0, 5, 0, 3100},   {0, 0, 1, 4049},
    {0, 5, 2, 4599},  {0, 0, 3, 5000},  {0, 0, 4, 5006},  {0, 2, 1, 4149},   {0, 5, 26, 5143},
    {1, 0, 0, 10000}, {1, 5, 23, 10143}, {2, 1, 1, 10007},
};

TEST(TilePaletteTest, EveryCellGivesItsValueAndTheValueFindsItsCell)
{
    for (const TCell& c : kCells) {
        EXPECT_EQ(TileValueAt(c.Page, c.Column, c.Row), c.Value) << c.Page << ":" << c.Column << "," << c.Row;
        EXPECT_EQ(FindTileValue(c.Page, c.Value), (TPoint{c.Column, c.Row})) << c.Value;
    }
}

TEST(TilePaletteTest, EveryCellOfEveryPageFindsItself)
{
    // Goes by the reported rows and columns, so the two functions must agree on each page's size.
    for (int32_t page = 0; page <= 2; ++page)
        for (int32_t row = 0; row < PaletteRows(page); ++row)
            for (int32_t column = 0; column < PaletteColumns(page); ++column)
                ASSERT_EQ(FindTileValue(page, TileValueAt(page, column, row)), (TPoint{column, row}));
}

TEST(TilePaletteTest, CellsAndValuesOffThePageGiveNothing)
{
    EXPECT_EQ(TileValueAt(0, 6, 0), -1);
    EXPECT_EQ(TileValueAt(0, 0, 27), -1);
    EXPECT_EQ(TileValueAt(1, 0, 24), -1);
    EXPECT_EQ(TileValueAt(0, -1, 0), -1);
    EXPECT_EQ(TileValueAt(3, 0, 0), -1);
    EXPECT_EQ(PaletteRows(3), 0);
    // Shaped autotiles are not on the palette, nor values beyond the pages.
    for (int32_t value : {4123, 4000, 5144, 3150, -1})
        EXPECT_EQ(FindTileValue(0, value), (TPoint{-1, -1})) << value;
    for (int32_t value : {10144, 5000, 9999})
        EXPECT_EQ(FindTileValue(1, value), (TPoint{-1, -1})) << value;
    EXPECT_EQ(FindTileValue(3, 10000), (TPoint{-1, -1}));
}

TEST(TilePaletteTest, PickedValuesLoseTheirShapeAndBasesTheirRemainder)
{
    // Below 3000 a block is 1000 values wide, so 2999 becomes 2049; in the 4000s it is 50 wide, so
    // 4123 becomes 4149. From 5000 on, values have no shape and stay.
    const std::pair<int32_t, int32_t> unshaped[] = {
        {1023, 1049}, {0, 49}, {2999, 2049}, {3023, 3049}, {4123, 4149}, {4599, 4599}, {5000, 5000}, {10005, 10005}};
    for (auto [value, expected] : unshaped)
        EXPECT_EQ(UnshapedTileValue(value), expected) << value;
    const std::pair<int32_t, int32_t> bases[] = {{4149, 4100}, {1049, 1000}, {3000, 3000}, {5006, 5006}};
    for (auto [value, expected] : bases)
        EXPECT_EQ(BaseTileValue(value), expected) << value;
}

TEST(TilePaletteTest, TheRangesOfLayerValues)
{
    // The values stand at both ends of each range; 3150 to 3999 and 4600 to 4999 are gaps that
    // belong to no layer.
    for (int32_t value : {0, 2999, 3000, 3149, 4000, 4599, 5000, 5143})
        EXPECT_TRUE(IsLowerTileValue(value)) << value;
    for (int32_t value : {-1, 3150, 3999, 4600, 4999, 5144, 10000})
        EXPECT_FALSE(IsLowerTileValue(value)) << value;
    EXPECT_TRUE(IsUpperTileValue(10000));
    EXPECT_TRUE(IsUpperTileValue(10143));
    EXPECT_FALSE(IsUpperTileValue(10144));
    EXPECT_FALSE(IsUpperTileValue(9999));
}

}  // namespace
