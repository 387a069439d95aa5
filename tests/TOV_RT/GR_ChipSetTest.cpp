/*
 * Checks how a tile value and an animation counter choose the picture areas that make up a drawn
 * tile. The fixture draws one tile on a cleared board and turns the result back into four source
 * positions, one per quarter, which the tests compare with positions worked out by hand. Later
 * tests cover scaling, transparency, links between autotiles, the dimmed copy used in the editor
 * and pictures that cannot be loaded. SetChipSet must come before drawing, and the editor switch
 * must be set before a graphic is built for it to have a dimmed copy.
 */
#include "TOV_RT/GR_ChipSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/ZD_Map.h"
#include "tests/TOV_RT/ChipSetFixture.h"
#include "tests/support/MessageBoxScript.h"

namespace {

using TQuarters = std::array<TPoint, 4>;

// The order is top-left, top-right, bottom-left, bottom-right. Each point is where an 8 by 8
// quarter starts in the tile set picture.
TQuarters Quarters(TPoint tl, TPoint tr, TPoint bl, TPoint br) { return {tl, tr, bl, br}; }

// Works on its own copy, so one expected value can be shifted again for each animation frame.
TQuarters Moved(TQuarters quarters, int32_t dx)
{
    for (TPoint& q : quarters)
        q.X += dx;
    return quarters;
}

class ChipSetGraphicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallChipSetPicture(SyntheticChipSetPicture(), "Synth");
        ChipSet.PictureName = "Synth";
        // The graphic keeps a pointer to the tile set, so the water tests can change its speed and
        // sequence between draws without setting it again. ChipSet is declared before Graphic and
        // therefore outlives it.
        Graphic.SetChipSet(&ChipSet);
        Board.SetSize(32, 32);
    }

    // Clearing first keeps pixels of an earlier draw from being taken for this one. The cell size
    // of 16 draws the tile at its own size, so its quarters can be matched directly with the
    // picture.
    TQuarters Draw(int32_t value, int32_t counter = 0)
    {
        Board.Clear();
        Graphic.DrawTile(Board, 0, 0, 16, false, value, counter);
        return DrawnQuarters(Board);
    }

    TZynChipSetItem ChipSet{1};
    TZynChipSetGraphic Graphic;
    TCorviaBoard Board;
};

// The picture position of autotile Index's block.
TPoint Block(int32_t index)
{
    // Holds autotiles 6 to 17 only; another index would read outside the table. Index 17 takes
    // entry 11, at (144, 192).
    static constexpr TPoint kBlocks[12] = {{0, 128}, {48, 128}, {0, 192}, {48, 192}, {96, 0},  {144, 0},
                                           {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
    return kBlocks[index - 6];
}

// Turns positions inside a block into picture positions: (16, 32) in autotile 7 becomes (48 + 16,
// 128 + 32) = (64, 160).
TQuarters InBlock(int32_t index, TQuarters relative)
{
    for (TPoint& q : relative) {
        q.X += Block(index).X;
        q.Y += Block(index).Y;
    }
    return relative;
}

}  // namespace

TEST_F(ChipSetGraphicTest, DrawsPlainAndUpperTilesFromTheirColumns)
{
    // Tiles run six to a row, and 96 fill a column group 16 rows high. For 5143, 143 - 96 = 47
    // gives column 5 and row 7 of the second group: x = 288 + 80 = 368, y = 112. Upper tiles start
    // halfway down that same group, at y = 128, and pass to x = 384 after 48 tiles.
    EXPECT_EQ(Draw(5000), BlockQuarters(192, 0));
    EXPECT_EQ(Draw(5005), BlockQuarters(272, 0));
    EXPECT_EQ(Draw(5006), BlockQuarters(192, 16));
    EXPECT_EQ(Draw(5096), BlockQuarters(288, 0));
    EXPECT_EQ(Draw(5143), BlockQuarters(368, 112));
    EXPECT_EQ(Draw(10000), BlockQuarters(288, 128));
    EXPECT_EQ(Draw(10047), BlockQuarters(368, 240));
    EXPECT_EQ(Draw(10048), BlockQuarters(384, 0));
    EXPECT_EQ(Draw(10143), BlockQuarters(464, 240));
    // Upper values past the last tile take the last one.
    EXPECT_EQ(Draw(10500), BlockQuarters(464, 240));
}

TEST_F(ChipSetGraphicTest, ShapesAutotilesFromTheirBlock)
{
    // Every edge: the four outer corners.
    EXPECT_EQ(Draw(4046), InBlock(6, Quarters({0, 16}, {40, 16}, {0, 56}, {40, 56})));
    // No edge: the centre of the pattern in one piece.
    EXPECT_EQ(Draw(4000), InBlock(6, BlockQuarters(16, 32)));
    // Shape 47 draws the same centre as shape 0.
    EXPECT_EQ(Draw(4047), InBlock(6, BlockQuarters(16, 32)));
    // Not shaped yet: the sample.
    EXPECT_EQ(Draw(4049), InBlock(6, BlockQuarters(0, 0)));
    // Only the top-left corner differs: its quarter comes from the inner corners.
    EXPECT_EQ(Draw(4001), InBlock(6, Quarters({32, 0}, {24, 32}, {16, 40}, {24, 40})));
    // Shape 20: only the top edge (mask 35) on autotile 17.
    EXPECT_EQ(Draw(4570), InBlock(17, Quarters({16, 16}, {24, 16}, {16, 24}, {24, 24})));
    // The left edge with the top-right corner (mask 27, shape 17).
    EXPECT_EQ(Draw(4017), InBlock(6, Quarters({0, 32}, {40, 0}, {0, 40}, {8, 40})));
    // Autotile 7 takes its own block.
    EXPECT_EQ(Draw(4050), InBlock(7, BlockQuarters(16, 32)));
}

TEST_F(ChipSetGraphicTest, AnimatedTilesStepDownEverySixCounts)
{
    // Each block of 50 values is one animated tile, 16 pixels further right, and the frame is
    // counter / 6 modulo 4, going down the picture. Value 3050 at count 18 is tile 1, frame 3: x =
    // 48 + 16 = 64, y = 64 + 48 = 112. Count 24 is back at frame 0.
    EXPECT_EQ(Draw(3000, 0), BlockQuarters(48, 64));
    EXPECT_EQ(Draw(3050, 18), BlockQuarters(64, 112));
    EXPECT_EQ(Draw(3149, 6), BlockQuarters(80, 80));
    EXPECT_EQ(Draw(3100, 24), BlockQuarters(80, 64));
}

TEST_F(ChipSetGraphicTest, WaterTakesAPieceSetPerQuarter)
{
    // Kind 1, edge 1, no shape: the centre with the top-left quarter from the edge pieces.
    EXPECT_EQ(Draw(1050), Quarters({0, 80}, {8, 64}, {0, 72}, {8, 72}));
    EXPECT_EQ(Draw(2000), BlockQuarters(0, 112));
    EXPECT_EQ(Draw(46), BlockQuarters(0, 0));
    EXPECT_EQ(Draw(1046), BlockQuarters(48, 0));
    EXPECT_EQ(Draw(2049), BlockQuarters(0, 96));
    EXPECT_EQ(Draw(49), BlockQuarters(0, 0));
    EXPECT_EQ(Draw(1048), BlockQuarters(0, 64));
    // Edge 15 takes all four quarters from the edge pieces, where edge 1 took just the top-left
    // one.
    EXPECT_EQ(Draw(2000 + 50 * 15), BlockQuarters(0, 96));
    // Left edge only (shape 16): the side pieces on the left, the centre on the right.
    EXPECT_EQ(Draw(16), Quarters({0, 16}, {8, 64}, {0, 24}, {8, 72}));
    // Top edge only (shape 20) on kind 1: the top-and-bottom pieces 48 pixels right.
    EXPECT_EQ(Draw(1020), Quarters({48, 32}, {56, 32}, {0, 72}, {8, 72}));
    // Corners only (shape 15): the inner-corner pieces.
    EXPECT_EQ(Draw(15), BlockQuarters(0, 48));
}

TEST_F(ChipSetGraphicTest, WaterFramesFollowTheTileSetsSpeedAndSequence)
{
    // Frames lie side by side, 16 pixels apart, so frame 2 is the same tile read 32 pixels further
    // right.
    const TQuarters centre = BlockQuarters(0, 64);
    // Slow, 1-2-3-2: a frame every 24 counts.
    const std::pair<int32_t, int32_t> slow[] = {{0, 0}, {23, 0}, {24, 1}, {48, 2}, {72, 1}, {96, 0}};
    for (const auto& [counter, frame] : slow)
        EXPECT_EQ(Draw(0, counter), Moved(centre, 16 * frame)) << counter;
    ChipSet.WaterSpeed = 1;  // fast: every 12 counts
    const std::pair<int32_t, int32_t> fast[] = {{12, 1}, {24, 2}, {36, 1}, {48, 0}};
    for (const auto& [counter, frame] : fast)
        EXPECT_EQ(Draw(0, counter), Moved(centre, 16 * frame)) << counter;
    ChipSet.WaterSequence = 1;  // 1-2-3
    // With three steps the cycle closes sooner: 36 / 12 = 3 gives frame 0, where the four-step
    // sequence showed frame 1.
    const std::pair<int32_t, int32_t> cycle[] = {{12, 1}, {24, 2}, {36, 0}};
    for (const auto& [counter, frame] : cycle)
        EXPECT_EQ(Draw(0, counter), Moved(centre, 16 * frame)) << counter;
    ChipSet.WaterSpeed = 0;
    // The edge pieces must move with the centre, or a tile would mix two frames. At slow speed,
    // count 48 is frame 2, so all quarters shift by 32.
    EXPECT_EQ(Draw(1050, 48), Moved(Quarters({0, 80}, {8, 64}, {0, 72}, {8, 72}), 32));
}

TEST_F(ChipSetGraphicTest, ValuesThatNameNoTileDrawNothing)
{
    // These values sit at the borders of the gaps between tile ranges: 3150 follows the last
    // animated tile, 4600 the last autotile (4000 + 12 * 50), and 5144 the last lower tile.
    for (int32_t value : {3150, 3999, 4600, 4999, 5144, 9999, 20000, 65535}) {
        // Fills 32 rows in one run from row 0, counting BytesPerLine / 2 pixels of 16 bits per row
        // so that any padding is covered. A marker is used because a cleared board could not be
        // told from a tile drawn in colour 0.
        std::fill_n(Board.GetScanLine(0), Board.BytesPerLine() / 2 * 32, 0x1234);
        Graphic.DrawTile(Board, 0, 0, 16, false, value, 0);
        EXPECT_EQ(Board.GetScanLine(0)[0], 0x1234) << value;
        EXPECT_EQ(Board.GetScanLine(15)[15], 0x1234) << value;
    }
    // A negative value, or a graphic without a tile set, breaks a precondition and raises, unlike
    // the unused values above, which are quietly skipped.
    EXPECT_THROW(Graphic.DrawTile(Board, 0, 0, 16, false, -1, 0), EAssertionFailed);
    TZynChipSetGraphic none;
    EXPECT_THROW(none.DrawTile(Board, 0, 0, 16, false, 5000, 0), EAssertionFailed);
}

TEST_F(ChipSetGraphicTest, EmptyTilesAreSkippedOnlyWhileTransparent)
{
    Picture picture = SyntheticChipSetPicture();
    BlankArea(picture, 288, 128, 16, 16);  // upper tile 0
    BlankArea(picture, 192, 0, 16, 16);    // lower tile 5000
    InstallChipSetPicture(picture, "Blank");
    ChipSet.PictureName = "Blank";
    // The blanked picture has to be set again under its new name, since SetUp already loaded the
    // other one.
    Graphic.SetChipSet(&ChipSet);
    for (int32_t value : {10000, 5000}) {
        // Set on each pass because the previous one ended with transparency off.
        Graphic.SetTransparent(true);
        std::fill_n(Board.GetScanLine(0), Board.BytesPerLine() / 2 * 32, 0x1234);
        Graphic.DrawTile(Board, 0, 0, 16, false, value, 0);
        EXPECT_EQ(Board.GetScanLine(7)[7], 0x1234) << value;
        // The marker is still in place after the skipped draw, so a 0 here can only come from
        // drawing the empty tile.
        Graphic.SetTransparent(false);
        Graphic.DrawTile(Board, 0, 0, 16, false, value, 0);
        EXPECT_EQ(Board.GetScanLine(7)[7], 0) << value;  // palette entry 0
    }
}

TEST_F(ChipSetGraphicTest, ScalesTilesToTheCellSize)
{
    // At cell size 32 a quarter covers 16 by 16 board pixels, and picture pixel 1 lands on board
    // pixels 2 and 3. A quarter's first pixel reads 1 plus its picture column in units of 8, and
    // the pixel beside it 100 plus its row: the quarter from (8, 64) gives 2, then 108.
    Board.Clear();
    Graphic.DrawTile(Board, 0, 0, 32, false, 1050, 0);
    // Quarter by quarter, each pixel doubled.
    EXPECT_EQ(BoardIndex(Board, 0, 0), 1);
    EXPECT_EQ(BoardIndex(Board, 1, 1), 1);
    EXPECT_EQ(BoardIndex(Board, 2, 0), 100 + 10);  // top-left quarter from (0, 80)
    EXPECT_EQ(BoardIndex(Board, 18, 0), 100 + 8);  // top-right quarter from (8, 64)
    EXPECT_EQ(BoardIndex(Board, 16, 0), 2);
    EXPECT_EQ(BoardIndex(Board, 0, 16), 1);        // bottom-left quarter from (0, 72)
    EXPECT_EQ(BoardIndex(Board, 2, 16), 100 + 9);
    EXPECT_EQ(BoardIndex(Board, 16, 16), 2);       // bottom-right quarter from (8, 72)
    Board.Clear();
    // At cell size 8 the quarters shrink to 4 pixels, so the second one starts at x = 4 + 4 = 8.
    // Its source (200, 0) is column 25.
    Graphic.DrawTile(Board, 4, 4, 8, false, 5000, 0);
    EXPECT_EQ(BoardIndex(Board, 4, 4), 1 + 24);
    EXPECT_EQ(BoardIndex(Board, 8, 4), 1 + 25);
}

TEST_F(ChipSetGraphicTest, LinksAnAutotileWhoseSecondBlockRepeatsAnotherSample)
{
    // The range goes past 6 to 17 on both sides: an index that is no autotile also answers -1.
    for (int32_t index = 0; index < 20; ++index)
        EXPECT_EQ(Graphic.GetAutoTileLink(index), -1) << index;
    Picture picture = SyntheticChipSetPicture();
    // The sample is the first 16 by 16 area of a block. Copying autotile 6's sample just right of
    // autotile 7's own links 7 to 6, and not 6 to 7.
    CopyBlock(picture, Block(6), {Block(7).X + 16, Block(7).Y});
    CopyBlock(picture, Block(9), {Block(12).X + 16, Block(12).Y});
    InstallChipSetPicture(picture, "Linked");
    ChipSet.PictureName = "Linked";
    Graphic.SetChipSet(&ChipSet);
    EXPECT_EQ(Graphic.GetAutoTileLink(7), 6);
    EXPECT_EQ(Graphic.GetAutoTileLink(12), 9);
    EXPECT_EQ(Graphic.GetAutoTileLink(6), -1);
    Graphic.Clear();
    EXPECT_EQ(Graphic.ChipSet, nullptr);
    EXPECT_EQ(Graphic.PictureName, "");
}

TEST(AutoTileLinks, ALinkedNeighbourCountsAsTheSameAutotile)
{
    Picture picture = SyntheticChipSetPicture();
    CopyBlock(picture, {0, 128}, {48 + 16, 128});  // autotile 7 joins autotile 6
    InstallChipSetPicture(picture, "Linked");
    TZynChipSetItem chipSet(1);
    chipSet.PictureName = "Linked";
    TZynMap map(1);
    map.Reset();
    map.ChipSetGraphic->SetChipSet(&chipSet);
    TZynMapLayer& layer = *map.LowerLayer;
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            layer.SetChip(x, y, 4050);  // autotile 7 all around
    // Shape 49 means not shaped yet; placing the tile works out the real shape from its eight
    // neighbours.
    layer.FillValue = 4049;            // autotile 6 in the middle
    layer.PlaceAutoTile(1, 1);
    // Every neighbour is autotile 7, which is linked to 6, so no edge is seen and the shape is 0.
    EXPECT_EQ(layer.GetChip(1, 1), 4000);
    // The link goes one way: autotile 7's cells still see autotile 6 as different.
    EXPECT_EQ(layer.GetChip(0, 0), 4050 + AutoTileShapeOfMask(kNeighbourBottomRight));
}

TEST(ChipSetGraphic, KeepsADimmedCopyOnlyInsideTheEditor)
{
    InstallChipSetPicture(SyntheticChipSetPicture(), "Synth");
    TZynChipSetItem chipSet(1);
    chipSet.PictureName = "Synth";
    {
        TZynChipSetGraphic outside;
        EXPECT_EQ(outside.DimSheet, nullptr);
    }
    // Must come before the graphic is built, because the dimmed copy is there from construction or
    // not at all.
    SetInsideEditor(true);
    TZynChipSetGraphic graphic;
    ASSERT_NE(graphic.DimSheet, nullptr);
    graphic.SetChipSet(&chipSet);
    EXPECT_EQ(graphic.DimSheet->ColorControl1->Red, 90);
    EXPECT_EQ(graphic.DimSheet->ColorControl1->Saturation, 60);
    TCorviaBoard plain;
    TCorviaBoard dimmed;
    plain.SetSize(16, 16);
    dimmed.SetSize(16, 16);
    graphic.DrawTile(plain, 0, 0, 16, false, 5000, 0);
    graphic.DrawTile(dimmed, 0, 0, 16, true, 5000, 0);
    EXPECT_NE(plain.GetScanLine(3)[3], dimmed.GetScanLine(3)[3]);
    // Tile 5000 starts at (192, 0), so its pixel (3, 3) is read at x = 192 + 3 = 195. The board
    // holds the 16-bit colour that the dimmed sheet's palette gives for that index.
    EXPECT_EQ(dimmed.GetScanLine(3)[3], graphic.DimSheet->HighPalette[graphic.DimSheet->GetScanLine(3)[195]]);
    // Both sheets must take the same opacity, or dimmed tiles would blend differently from plain
    // ones.
    graphic.SetTranslucency(3);
    EXPECT_EQ(graphic.Sheet.Opacity, 165);
    EXPECT_EQ(graphic.DimSheet->Opacity, 165);
}

TEST(ChipSetGraphic, AMissingPictureRaisesOnlyOutsideTheEditor)
{
    ProjectFolder = TestFolder().string() + "/";
    TZynChipSetItem chipSet(1);
    chipSet.PictureName = "Missing";
    TZynChipSetGraphic outside;
    EXPECT_THROW(outside.SetChipSet(&chipSet), Exception);
    SetInsideEditor(true);
    TZynChipSetGraphic inside;
    EXPECT_NO_THROW(inside.SetChipSet(&chipSet));
    // The name is kept even though nothing was loaded, and the sheet stays empty rather than
    // undefined.
    EXPECT_EQ(inside.PictureName, "Missing");
    EXPECT_TRUE(inside.Sheet.IsAreaEmpty(inside.Sheet.GetBoundsRect()));
}

// Inside the editor a picture that is there but cannot be shown is named once at each load of
// the tile set, with the reason, and its tiles draw empty; one found nowhere is no fault.
TEST(ChipSetGraphic, InsideTheEditorAPictureThatCannotBeShownIsNamedOnceAtItsLoad)
{
    const TNoWaitGuard guard;
    InstallChipSetPicture(SyntheticChipSetPicture(), "Synth");
    const std::string path = ProjectFolder + "ChipSet/Bad.png";
    const std::string good = WritePng(SyntheticChipSetPicture());
    Picture colours;
    // The size is right for a tile set, so only the 24-bit colour depth can be the reason for
    // refusal.
    colours.SetFormat(480, 256, 24);
    const std::string shown = " Le jeu de tuiles s'affiche vide.";
    // Two openings are told apart: a file that could not be read, and one that was read but whose
    // content cannot be used. Both end with the same remark that the tile set shows empty.
    const std::string unreadable = "Impossible de lire le fichier « " + path + " » : ";
    const std::string undrawable = "Le fichier « " + path + " » ne peut pas être affiché comme jeu de tuiles : ";
    struct TCase {
        std::string Name;
        std::function<void()> Put;
        std::string Message;  // none for a picture found nowhere
    };
    std::vector<TCase> cases = {
        {"a PNG cut short", [&] { WriteFileBytes(path, good.substr(0, good.size() / 2)); },
         undrawable + "Image PNG invalide." + shown},
        {"not a picture", [&] { WriteFileBytes(path, "pas une image"); }, undrawable + "Format du Bitmap invalide." + shown},
        {"a picture of more than 256 colours", [&] { WriteFileBytes(path, WritePng(colours)); },
         undrawable + "Format de l'image invalide." + shown},
        {"nothing", [&] { std::filesystem::remove(path); }, ""},
    };
    for (const TNotAFile& kind : UnreadableFiles())
        cases.push_back({kind.Name, [&path, put = kind.Put] { put(path); },
                         std::string(kind.Name) == "a folder" ? "" : unreadable + kind.Reason + "." + shown});

    TZynChipSetItem chipSet(1);
    chipSet.PictureName = "Bad";
    SetInsideEditor(true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Put();
        const std::vector<std::string> once = c.Message.empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.Message};
        // Created anew for each case, and before the load, so that it records that case's messages
        // alone.
        TMessageBoxScript boxes;
        TZynChipSetGraphic graphic;
        graphic.SetChipSet(&chipSet);
        EXPECT_EQ(boxes.Texts(), once);
        for (const TMessageBoxRequest& box : boxes.Shown)
            EXPECT_EQ(box.Flags & MB_ICONMASK, MB_ICONERROR);
        EXPECT_TRUE(graphic.Sheet.IsAreaEmpty(graphic.Sheet.GetBoundsRect()));
        EXPECT_TRUE(graphic.DimSheet->IsAreaEmpty(graphic.DimSheet->GetBoundsRect()));

        // Drawing and setting the same tile set again say nothing more; loading it again does.
        TCorviaBoard board;
        board.SetSize(16, 16);
        graphic.DrawTile(board, 0, 0, 16, false, 5000, 0);
        graphic.SetChipSet(&chipSet);
        EXPECT_EQ(boxes.Texts(), once);
        // Clear forgets the tile set, so setting it again is a new load and reports again: two
        // messages in total, or still none for a picture found nowhere.
        graphic.Clear();
        graphic.SetChipSet(&chipSet);
        EXPECT_EQ(boxes.Texts().size(), 2 * once.size());
    }

    // Outside the editor the error reaches the caller as it was raised.
    SetInsideEditor(false);
    // Removes whatever the last case left at this path, so that the cut PNG is written as a new
    // plain file.
    std::filesystem::remove(path);
    WriteFileBytes(path, good.substr(0, good.size() / 2));
    TMessageBoxScript boxes;
    TZynChipSetGraphic outside;
    EXPECT_THROW(outside.SetChipSet(&chipSet), EInvalidGraphic);
    // An error that is raised must not be shown in a box as well.
    EXPECT_TRUE(boxes.Shown.empty());
}
