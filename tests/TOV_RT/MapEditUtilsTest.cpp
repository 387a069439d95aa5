#include "TOV_RT/MapEditUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A layer filled with one value, without a map (no autotile joins another).
TZynMapLayer FilledLayer(int32_t width, int32_t height, int32_t value)
{
    TZynMapLayer layer;
    layer.BaseValue = value;
    layer.SetSize(width, height);
    return layer;
}

int32_t ShapeAt(const TZynMapLayer& layer, int32_t x, int32_t y) { return layer.GetChip(x, y) % 50; }

}  // namespace

TEST(TileValues, ConvertBetweenValuesAndIndices)
{
    const std::pair<int32_t, int32_t> values[] = {
        {-1, -1}, {0, 0}, {2999, 2}, {3000, 3}, {3149, 5}, {4000, 6}, {4599, 17}, {5000, 18}, {5143, 161},
    };
    for (const auto& [value, index] : values)
        EXPECT_EQ(ChipIdToIndex(value), index) << value;
    const std::pair<int32_t, int32_t> bases[] = {{0, 0}, {2, 2000}, {3, 3000}, {5, 3100}, {6, 4000},
                                                 {17, 4550}, {18, 5000}, {161, 5143}};
    for (const auto& [index, value] : bases) {
        EXPECT_EQ(ChipIndexToId(index), value) << index;
        EXPECT_EQ(ChipIdToIndex(value), index) << index;
    }
}

TEST(TileValues, EveryMaskHasOneShapeAndEveryShapeKeepsItsMask)
{
    std::set<int32_t> shapes;
    for (int32_t mask = 0; mask < 256; ++mask) {
        const int32_t shape = AutoTileShapeOfMask(mask);
        ASSERT_GE(shape, 0);
        ASSERT_LT(shape, 47);
        // The shape's mask holds the bits of the mask, plus only corners beside differing edges.
        const int32_t shapeMask = AutoTileMaskOfShape(shape);
        EXPECT_EQ(shapeMask & mask, mask) << mask;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 47u);
    for (int32_t shape = 0; shape < 47; ++shape)
        EXPECT_EQ(AutoTileShapeOfMask(AutoTileMaskOfShape(shape)), shape);
    for (int32_t shape = 47; shape < 50; ++shape)
        EXPECT_EQ(AutoTileMaskOfShape(shape), 0);
}

TEST(MapLayer, ReadsWrapOnlyWhereTheLayerWraps)
{
    TZynMapLayer layer = FilledLayer(20, 15, 5000);
    layer.SetChip(19, 0, 5007);
    layer.SetChip(3, 14, 5009);
    EXPECT_EQ(layer.GetChip(-1, 0), -1);
    EXPECT_EQ(layer.GetChip(3, -1), -1);
    layer.HorzWrap = true;
    EXPECT_EQ(layer.GetChip(-1, 0), 5007);
    EXPECT_EQ(layer.GetChip(39, 0), 5007);
    EXPECT_EQ(layer.GetChip(3, -1), -1);
    layer.VertWrap = true;
    EXPECT_EQ(layer.GetChip(-17, -16), 5009);
    // Writes never wrap.
    layer.SetChip(-1, 0, 1);
    EXPECT_EQ(layer.GetChip(19, 0), 5007);
}

TEST(MapLayer, AnEmptyWrappingLayerAnswersOutside)
{
    TZynMapLayer layer;
    layer.HorzWrap = true;
    layer.VertWrap = true;
    EXPECT_EQ(layer.GetChip(0, 0), -1);
    EXPECT_EQ(layer.GetChip(-5, 7), -1);
    layer.PlaceAutoTile(0, 0);  // nothing to place on, and no endless wrapping
    EXPECT_TRUE(layer.Cells().empty());
}

TEST(MapLayer, ResizingKeepsTheTopLeftAndFillsWithTheBaseValue)
{
    TZynMapLayer layer = FilledLayer(3, 2, 10000);
    layer.SetChip(2, 1, 10005);
    layer.SetChip(0, 0, 10001);
    layer.SetSize(4, 3);
    EXPECT_EQ(layer.GetChip(0, 0), 10001);
    EXPECT_EQ(layer.GetChip(2, 1), 10005);
    EXPECT_EQ(layer.GetChip(3, 1), 10000);
    EXPECT_EQ(layer.GetChip(1, 2), 10000);
    layer.SetWidth(1);
    EXPECT_EQ(layer.Width(), 1);
    EXPECT_EQ(layer.Height(), 3);
    EXPECT_EQ(layer.GetChip(0, 0), 10001);
    layer.Reset();
    EXPECT_EQ(layer.Width(), 20);
    EXPECT_EQ(layer.Height(), 15);
    EXPECT_EQ(layer.GetChip(0, 0), 10000);
}

TEST(MapLayer, ValuesAboveTheSignedRangeReadAsTheyWereStored)
{
    TZynMapLayer layer = FilledLayer(2, 2, 0);
    layer.SetChip(1, 1, 40000);
    EXPECT_EQ(layer.GetChip(1, 1), 40000);
}

TEST(AutoTiles, ALoneAutotileTakesEveryEdgeAndASurroundedOneNone)
{
    TZynMapLayer layer = FilledLayer(5, 5, 5000);
    layer.FillValue = 4049;  // autotile 6, not shaped yet
    layer.PlaceAutoTile(2, 2);
    EXPECT_EQ(layer.GetChip(2, 2), 4046);  // shape 46, mask 255

    TZynMapLayer same = FilledLayer(5, 5, 4000);
    same.FillValue = 4049;
    same.PlaceAutoTile(2, 2);
    EXPECT_EQ(same.GetChip(2, 2), 4000);
    // Neighbours that already had shape 0 stay as they were.
    for (uint16_t cell : same.Cells())
        EXPECT_EQ(cell, 4000);
}

TEST(AutoTiles, OnlyTheTopNeighbourDifferentGivesShape20)
{
    TZynMapLayer layer = FilledLayer(3, 3, 4100);  // autotile 8
    layer.SetChip(1, 0, 5000);
    layer.ReshapeCell(1, 1, 255, 4100);
    EXPECT_EQ(layer.GetChip(1, 1), 4120);
}

TEST(AutoTiles, PlacingReshapesTheEightNeighbours)
{
    TZynMapLayer layer = FilledLayer(5, 5, 4000);
    layer.FillValue = 5000;
    layer.PlaceAutoTile(2, 2);
    EXPECT_EQ(layer.GetChip(2, 2), 5000);
    // Each neighbour now differs toward the plain tile in the centre.
    const std::tuple<int32_t, int32_t, int32_t> expected[] = {
        {1, 1, AutoTileShapeOfMask(kNeighbourBottomRight)}, {2, 1, AutoTileShapeOfMask(kNeighbourBottom)},
        {3, 1, AutoTileShapeOfMask(kNeighbourBottomLeft)},  {1, 2, AutoTileShapeOfMask(kNeighbourRight)},
        {3, 2, AutoTileShapeOfMask(kNeighbourLeft)},        {1, 3, AutoTileShapeOfMask(kNeighbourTopRight)},
        {2, 3, AutoTileShapeOfMask(kNeighbourTop)},         {3, 3, AutoTileShapeOfMask(kNeighbourTopLeft)},
    };
    for (const auto& [x, y, shape] : expected)
        EXPECT_EQ(ShapeAt(layer, x, y), shape) << x << "," << y;
    EXPECT_EQ(layer.GetChip(0, 0), 4000);
}

TEST(AutoTiles, OnlyTheBitsOfTheMaskAreTakenFromTheNeighbours)
{
    TZynMapLayer layer = FilledLayer(3, 3, 5000);
    // Everything around differs, but only the top is looked at: the other edges keep shape 0's.
    layer.ReshapeCell(1, 1, kNeighbourTop, 4000);
    EXPECT_EQ(layer.GetChip(1, 1), 4000 + AutoTileShapeOfMask(kNeighbourTop));
}

TEST(AutoTiles, TheLayerEdgeCountsAsTheSame)
{
    TZynMapLayer layer = FilledLayer(1, 1, 5000);
    layer.FillValue = 4249;
    layer.PlaceAutoTile(0, 0);
    EXPECT_EQ(layer.GetChip(0, 0), 4200);
}

TEST(AutoTiles, WithOutsideDiffersTheLayerEdgeGivesEdges)
{
    TZynMapLayer layer = FilledLayer(3, 1, 4200);
    layer.ReshapeCell(0, 0, 255, 4200, true);
    // Every neighbour but the right one lies outside.
    EXPECT_EQ(layer.GetChip(0, 0), 4200 + AutoTileShapeOfMask(0xFF & ~kNeighbourRight));
    layer.HorzWrap = true;
    layer.ReshapeCell(0, 0, 255, 4200, true);
    // Wrapped, only the rows above and below are outside.
    EXPECT_EQ(layer.GetChip(0, 0), 4200 + AutoTileShapeOfMask(0xFF & ~(kNeighbourRight | kNeighbourLeft)));
}

TEST(AutoTiles, WrappedNeighboursAreReshapedAcrossTheEdge)
{
    TZynMapLayer layer = FilledLayer(4, 4, 4000);
    layer.HorzWrap = true;
    layer.VertWrap = true;
    layer.FillValue = 5000;
    layer.PlaceAutoTile(0, 0);
    EXPECT_EQ(ShapeAt(layer, 3, 0), AutoTileShapeOfMask(kNeighbourRight));
    EXPECT_EQ(ShapeAt(layer, 3, 3), AutoTileShapeOfMask(kNeighbourBottomRight));
    EXPECT_EQ(ShapeAt(layer, 0, 3), AutoTileShapeOfMask(kNeighbourBottom));
}

TEST(AutoTiles, WaterAndAnimatedTilesJoinEachOther)
{
    TZynMapLayer layer = FilledLayer(3, 3, 3050);  // animated tile 4 all around
    layer.ReshapeCell(1, 1, 255, 1000);             // water of kind 1
    EXPECT_EQ(layer.GetChip(1, 1), 1000);
    layer.ReshapeCell(1, 1, 255, 4000);  // an autotile among them differs everywhere
    EXPECT_EQ(layer.GetChip(1, 1), 4046);
    layer.ReshapeCell(0, 0, 255, 3000);  // the shape of an animated tile is kept in its value
    EXPECT_EQ(layer.GetChip(0, 0), 3000 + AutoTileShapeOfMask(kNeighbourBottomRight));
}

TEST(AutoTiles, WaterEdgesMarkTheCornersOfTheDeepKind)
{
    // Kind 0 with kind 2 above and to the left and kind 0 in the top-left corner: edge 1.
    TZynMapLayer layer = FilledLayer(3, 3, 0);
    layer.SetChip(1, 0, 2000);
    layer.SetChip(0, 1, 2000);
    layer.ReshapeCell(1, 1, 255, 0);
    EXPECT_EQ(layer.GetChip(1, 1), 50);
    // Kind 2 with kind 0 all around (and the map's edge beyond): every corner holds.
    TZynMapLayer deep = FilledLayer(3, 3, 0);
    deep.ReshapeCell(1, 1, 255, 2000);
    EXPECT_EQ(deep.GetChip(1, 1), 2000 + 50 * 15);
    TZynMapLayer corner = FilledLayer(2, 2, 0);
    corner.ReshapeCell(0, 0, 255, 2000);  // outside the layer counts as holding too
    EXPECT_EQ(corner.GetChip(0, 0), 2000 + 50 * 15);
    // A plain tile in the corner breaks that corner.
    deep.SetChip(0, 0, 5000);
    deep.ReshapeCell(1, 1, 255, 2000);
    EXPECT_EQ(deep.GetChip(1, 1), 2000 + 50 * 14 + AutoTileShapeOfMask(kNeighbourTopLeft));
}

TEST(AutoTiles, PlainAndUpperValuesStayAsTheyAre)
{
    TZynMapLayer layer = FilledLayer(3, 3, 4000);
    for (int32_t value : {5000, 5143, 10000, 10143}) {
        layer.ReshapeCell(1, 1, 255, value);
        EXPECT_EQ(layer.GetChip(1, 1), value);
    }
}

TEST(CurrentChip, HoldsSixBySixValuesColumnByColumn)
{
    TZynCurrentChip brush;
    brush.SetChip(2, 3, 5010);
    EXPECT_EQ(brush.GetChip(2, 3), 5010);
    EXPECT_EQ(brush.Chips[2 * 6 + 3], 5010);
    EXPECT_THROW(brush.GetChip(6, 0), EAssertionFailed);
    EXPECT_THROW(brush.SetChip(0, -1, 1), EAssertionFailed);
}
