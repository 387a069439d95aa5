#include "TOV_RT/MapEditUtils.h"

#include <gtest/gtest.h>

#include <set>

#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_MapTree.h"
#include "tests/TOV_RT/ChipSetFixture.h"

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

// ---------------------------------------------------------------------------------------------

namespace {

// A map of Width x Height whose lower layer holds Value everywhere.
void Paint(TZynMap& map, int32_t value)
{
    for (int32_t y = 0; y < map.Height; ++y)
        for (int32_t x = 0; x < map.Width; ++x)
            map.LowerLayer->SetChip(x, y, value);
}

}  // namespace

class UndoRing : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.Reset();
        undo.SetSize(map.Width, map.Height);
    }

    TZynMap map{1};
    TZynMapEditUndoManager undo;
};

TEST_F(UndoRing, KeepsTheLastThreeSnapshots)
{
    for (int32_t step = 1; step <= 4; ++step) {
        Paint(map, 5000 + step);
        undo.Push(map);
    }
    Paint(map, 5010);
    for (int32_t expected : {5004, 5003, 5002}) {
        undo.Undo(map);
        EXPECT_EQ(map.LowerLayer->GetChip(0, 0), expected);
    }
    EXPECT_EQ(undo.Count, 0);
    undo.Undo(map);
    EXPECT_EQ(map.LowerLayer->GetChip(0, 0), 5002);
}

TEST_F(UndoRing, PushLayersStoresTheGivenCopies)
{
    TZynMapLayer before;
    before.CopyFrom(*map.LowerLayer);
    before.SetChip(4, 4, 5099);
    TZynMapLayer upper;
    upper.CopyFrom(*map.UpperLayer);
    undo.PushLayers(map, before, upper);
    Paint(map, 5001);
    undo.Undo(map);
    EXPECT_EQ(map.LowerLayer->GetChip(4, 4), 5099);
    EXPECT_EQ(map.LowerLayer->GetChip(0, 0), 0);
}

TEST_F(UndoRing, ASnapshotOfAnotherSizeEmptiesTheRing)
{
    undo.Push(map);
    undo.Push(map);
    // The map grew without the ring being sized again: nothing is written into it.
    map.SetWidth(30);
    Paint(map, 5005);
    undo.Undo(map);
    EXPECT_EQ(undo.Count, 0);
    EXPECT_EQ(map.LowerLayer->GetChip(25, 0), 5005);
    // A push at the new size starts a fresh ring.
    undo.Push(map);
    Paint(map, 5006);
    undo.Undo(map);
    EXPECT_EQ(map.LowerLayer->GetChip(25, 0), 5005);
    EXPECT_EQ(undo.Count, 0);
}

TEST_F(UndoRing, KeepsTheMapsWrapping)
{
    undo.Push(map);
    map.SetRepeatType(3);
    undo.Undo(map);
    EXPECT_TRUE(map.LowerLayer->HorzWrap);
    EXPECT_TRUE(map.UpperLayer->VertWrap);
}

// ---------------------------------------------------------------------------------------------

TEST(EventGrid, HoldsEventsAndStartPositionsOfTheShownMap)
{
    TZynMapTree tree;
    tree.CurrentId = 12;  // an area of map 3 is selected in the tree
    TZynMap map(3);
    map.Reset();
    auto place = [&map](int32_t id, int32_t x, int32_t y) {
        TZynEventItem* event = map.Events.GetOrCreate(id);
        event->X = x;
        event->Y = y;
    };
    place(1, 2, 2);
    place(2, 5, 5);
    place(3, 5, 5);   // a later event on the same cell wins
    place(4, 20, 0);  // outside
    tree.StartPositions->SetMapId(kStartParty, 3);
    tree.StartPositions->SetX(kStartParty, 2);
    tree.StartPositions->SetY(kStartParty, 2);
    tree.StartPositions->SetMapId(kStartBoat, 3);
    tree.StartPositions->SetX(kStartBoat, 0);
    tree.StartPositions->SetY(kStartBoat, 14);
    tree.StartPositions->SetMapId(kStartAirship, 9);  // another map
    tree.StartPositions->SetX(kStartAirship, 1);

    TZynEventMap grid;
    EXPECT_THROW(grid.GetEventId(0, 0), EAssertionFailed);
    grid.Build(tree, map);
    EXPECT_EQ(grid.GetEventId(2, 2), 60001);
    EXPECT_EQ(grid.GetEventId(5, 5), 3);
    EXPECT_EQ(grid.GetEventId(0, 14), 60003);
    EXPECT_EQ(grid.GetEventId(1, 0), 0);
    EXPECT_EQ(grid.GetEventId(20, 0), -1);
    EXPECT_EQ(grid.GetEventId(-1, 3), -1);
}

// ---------------------------------------------------------------------------------------------

namespace {

constexpr uint16_t kGround = 0x1234;

void FillBoard(TCorviaBoard& board)
{
    for (int32_t y = 0; y < board.GetHeight(); ++y)
        std::fill_n(board.GetScanLine(y), board.GetWidth(), kGround);
}

// The pixels a draw changed, and whether any of them lies outside Size x Size at the origin.
struct TChange {
    int Changed = 0;
    bool Outside = false;
};

TChange Changes(const TCorviaBoard& board, int32_t size)
{
    TChange change;
    for (int32_t y = 0; y < board.GetHeight(); ++y)
        for (int32_t x = 0; x < board.GetWidth(); ++x)
            if (board.GetScanLine(y)[x] != kGround) {
                ++change.Changed;
                change.Outside = change.Outside || x >= size || y >= size;
            }
    return change;
}

}  // namespace

TEST(StartPosMarks, DrawOneSquareOfTheCellsSizeWithTransparentGround)
{
    TStartPosMark marks;
    TCorviaBoard board;
    board.SetSize(40, 40);
    for (int32_t size : {32, 16, 8, 4}) {
        std::set<std::vector<uint16_t>> looks;
        for (int32_t kind = 0; kind <= TStartPosMark::kEventMark; ++kind) {
            FillBoard(board);
            marks.Draw(board, 0, 0, kind, size, false);
            const TChange change = Changes(board, size);
            EXPECT_GT(change.Changed, 0) << size << " " << kind;
            EXPECT_FALSE(change.Outside) << size << " " << kind;
            std::vector<uint16_t> pixels;
            for (int32_t y = 0; y < size; ++y)
                pixels.insert(pixels.end(), board.GetScanLine(y), board.GetScanLine(y) + size);
            looks.insert(pixels);
        }
        EXPECT_EQ(looks.size(), 5u) << size;  // five different marks
    }
    FillBoard(board);
    marks.Draw(board, 0, 0, 0, 12, false);
    marks.Draw(board, 0, 0, 5, 16, false);
    EXPECT_EQ(Changes(board, 0).Changed, 0);
}

TEST(StartPosMarks, ADimmedMarkIsHalfTransparent)
{
    TStartPosMark marks;
    TCorviaBoard full;
    TCorviaBoard dimmed;
    full.SetSize(32, 32);
    dimmed.SetSize(32, 32);
    FillBoard(full);
    FillBoard(dimmed);
    marks.Draw(full, 0, 0, 0, 32, false);
    marks.Draw(dimmed, 0, 0, 0, 32, true);
    EXPECT_EQ(Changes(full, 32).Changed, Changes(dimmed, 32).Changed);
    const uint16_t solid = full.GetScanLine(16)[4];
    const uint16_t mixed = dimmed.GetScanLine(16)[4];
    ASSERT_NE(solid, kGround);
    EXPECT_NE(mixed, solid);
    EXPECT_NE(mixed, kGround);
}

class EventDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallChipSetPicture(SyntheticChipSetPicture(), "Synth");
        ChipSet.PictureName = "Synth";
        Map.Reset();
        Map.ChipSetGraphic->SetChipSet(&ChipSet);
        Page = Map.Events.GetOrCreate(3)->Pages.FindItem(1);
        Map.Events.FindItem(3)->X = 1;
        Tree.CurrentId = 1;
        Grid.Build(Tree, Map);
        Board.SetSize(48, 48);
        FillBoard(Board);
    }

    TZynChipSetItem ChipSet{1};
    TZynMap Map{1};
    TZynMapTree Tree;
    TZynEventMap Grid;
    TZynEventPageItem* Page = nullptr;
    TCorviaBoard Board;
};

TEST_F(EventDrawingTest, ATileGraphicShowsOnAWhiteSquare)
{
    Page->CharIndex = 5;  // upper tile 5, at (368, 128) of the picture
    Grid.DrawEvent(Board, 0, 0, 32, 3, false);
    EXPECT_EQ(Board.GetScanLine(3)[3], kGround);
    EXPECT_EQ(Board.GetScanLine(4)[4], 0xFFFF);
    EXPECT_EQ(Board.GetScanLine(26)[26], 0xFFFF);
    EXPECT_EQ(Board.GetScanLine(27)[27], kGround);
    EXPECT_EQ(Board.GetScanLine(5)[5], Map.ChipSetGraphic->Sheet.HighPalette[0]);
    EXPECT_EQ(DrawnQuarter(Board, 8, 8), (TPoint{368, 128}));
    EXPECT_TRUE(Map.ChipSetGraphic->Sheet.Transparent);

    FillBoard(Board);
    Grid.DrawEvent(Board, 16, 16, 16, 3, false);
    EXPECT_EQ(Board.GetScanLine(17)[17], 0xFFFF);
    EXPECT_EQ(Board.GetScanLine(29)[29], 0xFFFF);
    EXPECT_EQ(Board.GetScanLine(30)[30], kGround);
    // The tile's middle 11 x 11, from (2, 2) of the tile.
    EXPECT_EQ(BoardIndex(Board, 18, 18), 200 + (46 + 16) % 50);
    EXPECT_EQ(BoardIndex(Board, 28, 28), 200 + (47 + 17) % 50);
}

TEST_F(EventDrawingTest, ACharacterGraphicShowsItsFrameFromTheCache)
{
    SetInsideEditor(true);
    Page->CharSetName = "Hero";
    Page->CharIndex = 5;
    Page->Pattern = 1;
    Page->Direction = 2;
    Map.LoadCharSets();
    TCorviaSheet& sheet = Map.CharSetGraphic->GetSheet(Map.CharSetGraphic->IndexOf("Hero"));
    sheet.Palette[9] = {255, 0, 0, 0};
    sheet.UpdatePalette();
    // Character 5, pattern 1, facing down: the cell at (96, 192).
    sheet.GetScanLine(198)[97] = 9;
    sheet.GetScanLine(201)[102] = 9;
    Grid.DrawEvent(Board, 0, 0, 32, 3, false);
    EXPECT_EQ(Board.GetScanLine(5)[5], 0xF800);
    EXPECT_EQ(Board.GetScanLine(5)[6], 0xFFFF);  // index 0 left out
    FillBoard(Board);
    Grid.DrawEvent(Board, 0, 0, 16, 3, false);
    EXPECT_EQ(Board.GetScanLine(2)[2], 0xF800);
    // A set that is not cached shows the square alone.
    Page->CharSetName = "Other";
    FillBoard(Board);
    Grid.DrawEvent(Board, 0, 0, 16, 3, false);
    EXPECT_EQ(Board.GetScanLine(2)[2], 0xFFFF);
}

TEST_F(EventDrawingTest, SmallCellsAndDimmedLayersShowThePlainMark)
{
    TCorviaBoard mark;
    mark.SetSize(48, 48);
    FillBoard(mark);
    TStartPosMark().Draw(mark, 0, 0, TStartPosMark::kEventMark, 8, false);
    Grid.DrawEvent(Board, 0, 0, 8, 3, false);
    EXPECT_EQ(std::vector<uint16_t>(Board.GetScanLine(4), Board.GetScanLine(4) + 8),
              std::vector<uint16_t>(mark.GetScanLine(4), mark.GetScanLine(4) + 8));
    FillBoard(Board);
    Grid.DrawEvent(Board, 0, 0, 16, 3, true);
    EXPECT_NE(Board.GetScanLine(1)[1], 0xFFFF);
    FillBoard(Board);
    Grid.DrawEvent(Board, 0, 0, 16, 60002, false);
    EXPECT_GT(Changes(Board, 16).Changed, 0);
    EXPECT_THROW(Grid.DrawEvent(Board, 0, 0, 16, 99, false), EAssertionFailed);
    // An event read without pages shows its square alone.
    Map.Events.FindItem(3)->Pages.Clear();
    FillBoard(Board);
    Grid.DrawEvent(Board, 0, 0, 16, 3, false);
    EXPECT_EQ(Board.GetScanLine(7)[7], 0xFFFF);
}
