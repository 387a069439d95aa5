/*
 * Checks the lookup from a map cell to an event or start position, the square marks that stand for
 * them, and the drawing of one event in a cell. The grid must be built before it is asked: Build
 * takes the start positions from the tree and the events from the map, and drawing then goes by
 * the event's id. The drawing tests fill a 16-bit board with one ground colour and look for pixels
 * that no longer hold it, so the board is filled again before a draw that is judged alone.
 */
#include "TOV_RT/EventMap.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "tests/TOV_RT/ChipSetFixture.h"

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
    // Cell (2, 2) holds both event 1 and the party's start, and the start position is the one
    // answered. Start positions are matched with the map's own id 3, not with the tree's CurrentId
    // 12; the airship's is on map 9, so (1, 0) stays empty.
    grid.Build(tree, map);
    EXPECT_EQ(grid.GetEventId(2, 2), 60001);
    EXPECT_EQ(grid.GetEventId(5, 5), 3);
    EXPECT_EQ(grid.GetEventId(0, 14), 60003);
    EXPECT_EQ(grid.GetEventId(1, 0), 0);
    EXPECT_EQ(grid.GetEventId(20, 0), -1);
    EXPECT_EQ(grid.GetEventId(-1, 3), -1);
}

TEST(EventGrid, LeavesOutIdsItCannotHold)
{
    // Such ids would have wrapped to another event's, to none, or to a start position's.
    TZynMapTree tree;
    TZynMap map(3);
    map.Reset();
    // Each event has a column of its own in row 0, so one lookup per x tells what became of it.
    // Cut to 16 bits, 65536 + 7 would turn into 7, the id that the event in column 4 rightly has.
    const struct {
        int32_t Id;
        int32_t X;
    } events[] = {{65536 + 7, 0}, {-1, 1}, {0, 2}, {60001, 3}, {7, 4}, {59999, 5}};
    for (const auto& e : events)
        map.Events.GetOrCreate(e.Id)->X = e.X;
    TZynEventMap grid;
    grid.Build(tree, map);
    const int32_t expected[] = {0, 0, 0, 0, 7, 59999};
    for (int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(grid.GetEventId(x, 0), expected[x]) << x;
    EXPECT_EQ(std::set<int32_t>(grid.LeftOut().begin(), grid.LeftOut().end()), (std::set<int32_t>{65536 + 7, -1, 0, 60001}));
    map.Events.Delete(65536 + 7);  // a rebuild lists only what is left
    grid.Build(tree, map);
    EXPECT_EQ(grid.LeftOut().size(), 3u);
}

namespace {

// Changes compares with this value, so a draw that painted exactly this colour would go uncounted.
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
        // A set keeps equal pictures only once, so five entries at the end mean that the kinds 0
        // to kEventMark all look different at this size.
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
    // There is no mark of size 12 and none of kind 5, and both calls must leave the board as it
    // was. The size 0 given to Changes affects only Outside, which is not read here.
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
    // Pixel (4, 16) has to lie on the mark, which the ASSERT makes sure of: on bare ground the two
    // checks after it would say nothing about mixing.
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
        // The tests change Page after this without building again, since DrawEvent reads the
        // event's page at the time of the draw.
        Grid.Build(Tree, Map);
        Board.SetSize(48, 48);
        FillBoard(Board);
    }

    // Declared before Map, whose graphic is given its address, so that it is destroyed after Map.
    TZynChipSetItem ChipSet{1};
    TZynMap Map{1};
    TZynMapTree Tree;
    TZynEventMap Grid;
    // Belongs to event 3's Pages in Map, so it must not be used once that list is cleared.
    TZynEventPageItem* Page = nullptr;
    TCorviaBoard Board;
};

TEST_F(EventDrawingTest, ATileGraphicShowsOnAWhiteSquare)
{
    Page->CharIndex = 5;  // upper tile 5, at (368, 128) of the picture
    Grid.DrawEvent(Board, 0, 0, 32, 3, false);
    // In a cell of 32 the white square covers 4 to 26 both ways, and the tile begins one pixel
    // inside it.
    EXPECT_EQ(Board.GetScanLine(3)[3], kGround);
    EXPECT_EQ(Board.GetScanLine(4)[4], 0xFFFF);
    EXPECT_EQ(Board.GetScanLine(26)[26], 0xFFFF);
    EXPECT_EQ(Board.GetScanLine(27)[27], kGround);
    // The tile's index 0 is painted like any other colour here, yet the sheet must be marked
    // Transparent again once the event is drawn.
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
    // The square spans 17 to 29, so the tile's 11 pixels run from 18 to 28. Board (28, 28) is tile
    // pixel (12, 12), picture pixel (380, 140); in steps of 8 that is (47, 17), and 200 + 64 % 50
    // gives 214.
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
    // Drawing takes its colours from the converted palette, so a change to Palette shows only
    // after this call.
    sheet.UpdatePalette();
    // Character 5, pattern 1, facing down: the cell at (96, 192).
    sheet.GetScanLine(198)[97] = 9;
    // One marked pixel for each cell size: (1, 6) within the character's cell lands on board (5,
    // 5) at size 32, and (6, 9) lands on (2, 2) at size 16.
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
    // Undimmed, (1, 1) would be the white corner of the square at this size.
    EXPECT_NE(Board.GetScanLine(1)[1], 0xFFFF);
    FillBoard(Board);
    // No event has the id 60002: ids of this range are drawn as start position marks, whereas 99
    // is neither an event nor a start position and raises.
    Grid.DrawEvent(Board, 0, 0, 16, 60002, false);
    EXPECT_GT(Changes(Board, 16).Changed, 0);
    EXPECT_THROW(Grid.DrawEvent(Board, 0, 0, 16, 99, false), EAssertionFailed);
    // An event read without pages shows its square alone.
    Map.Events.FindItem(3)->Pages.Clear();
    FillBoard(Board);
    Grid.DrawEvent(Board, 0, 0, 16, 3, false);
    EXPECT_EQ(Board.GetScanLine(7)[7], 0xFFFF);
}
