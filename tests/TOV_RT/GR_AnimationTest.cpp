/*
 * Checks how a battle animation is turned into flash tables, mirrored cell pictures, drawn frames
 * and sounds. SetAnimation comes first: it loads the picture if its name has changed, and builds
 * one flash table for the target and one for the screen from the item's timings. The draw calls
 * then read the item's frames and cells directly and leave their tone, flash and opacity on the
 * sheet they used. Timings count frames from 1, while the tables, the draw calls and
 * PlayFrameSound count from 0, so a timing of frame 2 belongs to index 1.
 */
#include <climits>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/GR_Animation.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/SoundOutput.h"
#include "TOV_RT/ZD_Animation.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The index of pixel (i, j) of picture cell N: the cell's own value, with its left column
// marked, so positions and mirroring show.
uint8_t CellPixel(int32_t cell, int32_t i, int32_t) { return static_cast<uint8_t>(i == 0 ? 200 : 1 + cell); }

// A 5 x 5 grid of cells of Size pixels.
Picture AnimationPicture(int32_t size)
{
    Picture picture;
    // The entries differ from one another so that a wrong index shows as a wrong colour. Entry 0
    // gets a colour of its own, which GetTransparentColor is expected to return.
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0});
    picture.Palette[0] = {10, 20, 30, 0};
    picture.SetFormat(5 * size, 5 * size, 8);
    // No pixel has the transparent index 0, so a drawn cell fills its whole square. With a size of
    // 96, pixel (100, 100) lies in cell 1 * 5 + 1 = 6 and holds index 7.
    for (int32_t y = 0; y < 5 * size; ++y)
        for (int32_t x = 0; x < 5 * size; ++x)
            picture.ScanLine(y)[x] = CellPixel(y / size * 5 + x / size, x % size, y % size);
    return picture;
}

struct TPlayedSound {
    std::string FileName;
    int32_t Volume, Tempo, Balance;
    friend bool operator==(const TPlayedSound&, const TPlayedSound&) = default;
};

class AnimationGraphicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Project = TestFolder() / "project";
        for (const char* folder : {"Battle", "Battle2", "Sound"})
            fs::create_directories(Project / folder);
        ProjectFolder = Project.string() + "/";
        // The folder goes with the cell size: Battle holds pictures with cells of 96 pixels, and
        // Battle2, read for an item that is Large, those of 128.
        WriteFileBytes(Project / "Battle" / "Slash.png", WritePng(AnimationPicture(96)));
        WriteFileBytes(Project / "Battle2" / "Blast.png", WritePng(AnimationPicture(128)));
        Item.PictureName = "Slash";
        Board.SetSize(400, 300);
        // Stands in for the sound output: it plays nothing and notes each request, so that tests
        // can compare the resolved path and the values.
        SetPlaySoundRoutine([this](const std::string& name, int32_t volume, int32_t tempo, int32_t balance) {
            Played.push_back({name, volume, tempo, balance});
            return true;
        });
    }

    // Frame counts from 1 as stored. Target 1 flashes the battler's sheet, 2 the screen, and 0
    // nothing.
    TZynAnimationTimingItem& AddFlash(int32_t frame, uint8_t target, int32_t strength)
    {
        TZynAnimationTimingItem& timing = *Item.Timings->Append();
        timing.Frame = frame;
        timing.FlashTarget = target;
        timing.FlashRed = 31;
        timing.FlashGreen = 10;
        timing.FlashBlue = 0;
        timing.FlashStrength = strength;
        return timing;
    }

    // Frame is a position from 0 here, unlike in AddFlash, and must exist already, so tests that
    // rely on a certain frame call SetFrameCount first.
    TZynAnimationCellItem& AddCell(int32_t frame, int32_t section)
    {
        TZynAnimationCellItem& cell = *Item.Frames->GetItem(frame)->Cells->Append();
        cell.Section = section;
        return cell;
    }

    uint16_t BoardAt(int32_t x, int32_t y) const { return Board.GetScanLine(y)[x]; }

    // The columns of row Y where the board is not black.
    std::pair<int32_t, int32_t> DrawnSpan(int32_t y) const
    {
        // A row without any drawn pixel gives (-1, -1). Only the two ends are kept, so a gap
        // between them does not show, and whatever an earlier draw left on the board counts too.
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < Board.GetWidth(); ++x) {
            if (BoardAt(x, y) != 0) {
                last = x;
                if (first < 0)
                    first = x;
            }
        }
        return {first, last};
    }

    static std::vector<int32_t> Strengths(const std::vector<TZynFlashEntry>& table)
    {
        std::vector<int32_t> strengths;
        for (const TZynFlashEntry& e : table)
            strengths.push_back(e.Strength);
        return strengths;
    }

    fs::path Project;
    // SetAnimation keeps a pointer to the item, so later changes to its cells are seen by the next
    // draw, but changes to its timings only once the tables are built again.
    TZynAnimationItem Item{1};
    TZynAnimationGraphic Graphic;
    TCorviaBoard Board;
    std::vector<TPlayedSound> Played;
};

}  // namespace

TEST_F(AnimationGraphicTest, FlashFadesOverSixFramesCappedAt31)
{
    struct Case {
        int32_t Frame, Strength;
        std::vector<int32_t> Expected;  // the first eight entries
    };
    // Entry k of the six, from 0, is Strength * (7 - k) / 6 rounded down and at most 31, beginning
    // at index Frame - 1. Strength 31 gives 36, cut to 31, then 31, 25, 20, 15 and 10.
    const Case cases[] = {
        {1, 12, {14, 12, 10, 8, 6, 4, 0, 0}},
        {1, 31, {31, 31, 25, 20, 15, 10, 0, 0}},
        {3, 6, {0, 0, 7, 6, 5, 4, 3, 2}},
        {0, 12, {12, 10, 8, 6, 4, 0, 0, 0}},  // the stored default frame: entry -1 is not written
    };
    for (const Case& c : cases) {
        Item.Timings->Clear();
        AddFlash(c.Frame, 1, c.Strength);
        // The picture is the same in each round, yet the tables must be rebuilt from the new
        // timings. They hold ten entries more than the animation has frames, which leaves room for
        // a flash in the last frame to fade.
        Graphic.SetAnimation(&Item, false, false);
        ASSERT_EQ(Graphic.TargetFlash.size(), 30u);
        std::vector<int32_t> strengths = Strengths(Graphic.TargetFlash);
        strengths.resize(8);
        EXPECT_EQ(strengths, c.Expected) << "frame " << c.Frame << " strength " << c.Strength;
        EXPECT_EQ(Strengths(Graphic.ScreenFlash), std::vector<int32_t>(30, 0));
    }
}

TEST_F(AnimationGraphicTest, FlashTablesKeepToTheirScopeAndSize)
{
    Item.SetFrameCount(5);  // tables of 15
    AddFlash(2, 2, 12);
    AddFlash(13, 2, 6);     // runs past the table's end
    AddFlash(3, 1, 24);
    AddFlash(2, 0, 31);     // no flash
    TZynAnimationTimingItem& later = AddFlash(3, 2, 30);
    later.FlashRed = 5;
    Graphic.SetAnimation(&Item, false, false);
    // The flash of frame 2 keeps only its first entry, 14, because the later timing of frame 3
    // writes entries 2 to 7 over the rest. The one of frame 13 starts at entry 12 and has room for
    // 7, 6 and 5 before the table of 15 ends.
    EXPECT_EQ(Strengths(Graphic.ScreenFlash),
              (std::vector<int32_t>{0, 14, 31, 30, 25, 20, 15, 10, 0, 0, 0, 0, 7, 6, 5}));
    EXPECT_EQ(Graphic.ScreenFlash[1].Red, 31);
    EXPECT_EQ(Graphic.ScreenFlash[2].Red, 5);  // the later effect overwrites
    EXPECT_EQ(Strengths(Graphic.TargetFlash), (std::vector<int32_t>{0, 0, 28, 24, 20, 16, 12, 8, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(AnimationGraphicTest, FlashValuesOutsideTheirRangeAreBroughtIntoIt)
{
    // Multiplied by 7 for the first entry, this strength would no longer fit in 32 bits; the
    // result must still be the cap of 31. Colours are held to 0 to 31 in the same way.
    TZynAnimationTimingItem& timing = AddFlash(1, 1, 2000000000);
    timing.FlashRed = 99;
    timing.FlashBlue = -4;
    Graphic.SetAnimation(&Item, false, false);
    EXPECT_EQ(Graphic.TargetFlash[0], (TZynFlashEntry{31, 10, 0, 31}));
    timing.FlashStrength = -12;
    Graphic.BuildFrameEffects(false);
    EXPECT_EQ(Graphic.TargetFlash[0].Strength, 0);
}

TEST_F(AnimationGraphicTest, ClearOnlyZeroesTheTablesWithoutReadingTheTimings)
{
    AddFlash(1, 1, 12);
    AddFlash(1, 2, 12);
    Graphic.SetAnimation(&Item, false, false);
    Item.SetFrameCount(3);
    // The tables were made for 30 entries, so clearing also has to fit them to the new frame
    // count: 3 + 10 = 13.
    Graphic.BuildFrameEffects(true);
    EXPECT_EQ(Graphic.TargetFlash, std::vector<TZynFlashEntry>(13));
    EXPECT_EQ(Graphic.ScreenFlash, std::vector<TZynFlashEntry>(13));
}

TEST_F(AnimationGraphicTest, FlashOutsideTheTableResetsTheControl)
{
    AddFlash(2, 1, 12);
    AddFlash(2, 2, 6);
    Graphic.SetAnimation(&Item, false, false);
    TCorviaSheet target;
    target.ColorControl1->SetTone(50, 60, 70, 80, true);
    // Index 2 is the second entry of a flash stored for frame 2: 12 * 6 / 6 = 12. Within the table
    // only the flash is set, and the tone given above stays.
    Graphic.ApplyTargetFlash(target, 2);
    EXPECT_EQ(target.ColorControl1->FlashStrength, 12);
    EXPECT_EQ(target.ColorControl1->FlashRed, 31);
    EXPECT_EQ(target.ColorControl1->Red, 50);
    Graphic.ApplyScreenFlash(target, 2);
    EXPECT_EQ(target.ColorControl2->FlashStrength, 6);
    // 30 is the first index past the table. Outside it the whole control goes back to plain, tone
    // included, so Red returns from 50 to 100.
    for (int32_t frame : {-1, 30}) {
        Graphic.ApplyTargetFlash(target, frame);
        Graphic.ApplyScreenFlash(target, frame);
        EXPECT_EQ(target.ColorControl1->FlashStrength, 0);
        EXPECT_EQ(target.ColorControl1->Red, 100);
        EXPECT_EQ(target.ColorControl2->FlashStrength, 0);
    }
}

TEST_F(AnimationGraphicTest, MirrorSheetHoldsEveryCellMirroredInPlace)
{
    for (bool large : {false, true}) {
        Item.Large = large;
        Item.PictureName = large ? "Blast" : "Slash";
        Graphic.SetAnimation(&Item, true, false);
        const int32_t size = large ? 128 : 96;
        ASSERT_EQ(Graphic.Sheet.Width(), 5 * size);
        ASSERT_EQ(Graphic.MirrorSheet.Width(), 5 * size);
        ASSERT_EQ(Graphic.MirrorSheet.Height(), 5 * size);
        EXPECT_EQ(Graphic.MirrorSheet.Palette, Graphic.Sheet.Palette);
        for (int32_t y = 0; y < 5 * size; ++y) {
            for (int32_t x = 0; x < 5 * size; ++x) {
                const int32_t cell = y / size * 5 + x / size;
                ASSERT_EQ(Graphic.Sheet.GetScanLine(y)[x], CellPixel(cell, x % size, y % size));
                // Cells are mirrored one by one, not the sheet as a whole, so a section number
                // finds the same cell in both sheets. In a cell of 96 the marked left column moves
                // to offset 95.
                ASSERT_EQ(Graphic.MirrorSheet.GetScanLine(y)[x], CellPixel(cell, size - 1 - x % size, y % size))
                    << "large " << large << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(Graphic.Sheet.Transparent);
        EXPECT_TRUE(Graphic.MirrorSheet.Transparent);
    }
}

TEST_F(AnimationGraphicTest, MirroredCellIsDrawnOnTheOtherSideOfThePoint)
{
    Item.SetFrameCount(1);
    AddCell(0, 7).X = 40;
    for (bool mirror : {false, true}) {
        // Without this the second round would find the first cell's pixels as well, and DrawnSpan
        // would join the two.
        Board.Clear();
        Graphic.SetAnimation(&Item, mirror, false);
        Graphic.DrawCell(Board, 200, 150, 0, 0, false, false);
        // Mirroring turns the cell's offset round as well as its picture: X 40 lands at 200 - 40 =
        // 160 instead of 240.
        const int32_t centre = mirror ? 160 : 240;
        EXPECT_EQ(DrawnSpan(150), std::make_pair(centre - 48, centre + 47)) << "mirror " << mirror;
        const uint16_t marked = Graphic.Sheet.HighPalette[200];
        EXPECT_EQ(BoardAt(mirror ? centre + 47 : centre - 48, 150), marked);
        EXPECT_EQ(BoardAt(centre, 150), Graphic.Sheet.HighPalette[8]);
        EXPECT_EQ(DrawnSpan(150 - 49), std::make_pair(-1, -1));
        EXPECT_NE(DrawnSpan(150 - 48).first, -1);
    }
}

TEST_F(AnimationGraphicTest, CellTransparencyGivesTheSheetsOpacity)
{
    Item.SetFrameCount(1);
    TZynAnimationCellItem& cell = AddCell(0, 0);
    Graphic.SetAnimation(&Item, false, false);
    // Opacity is 255 * (100 - transparency) / 100 rounded down, so 50 gives 127, with the
    // transparency first held to 0 to 100. Each draw reads the cell afresh, so SetAnimation need
    // not be called again.
    for (auto [transparency, opacity] : {std::pair{0, 255}, {50, 127}, {100, 0}, {150, 0}, {-20, 255}}) {
        cell.Transparency = transparency;
        Graphic.DrawCell(Board, 200, 150, 0, 0, false, false);
        EXPECT_EQ(Graphic.Sheet.Opacity, opacity) << transparency;
    }
}

TEST_F(AnimationGraphicTest, CellToneAndZoomAreApplied)
{
    Item.SetFrameCount(1);
    TZynAnimationCellItem& cell = AddCell(0, 3);
    cell.Zoom = 200;
    cell.Red = 150;
    cell.Saturation = 40;
    Graphic.SetAnimation(&Item, false, false);
    Graphic.DrawCell(Board, 200, 150, 0, 0, false, false);
    const TCorviaColorControl& tone = *Graphic.Sheet.ColorControl1;
    EXPECT_EQ((std::vector<int32_t>{tone.Red, tone.Green, tone.Blue, tone.Saturation}),
              (std::vector<int32_t>{150, 100, 100, 40}));
    // Zoomed to 200 percent, 96 pixels become 192, still centred on the point: 104 to 295.
    EXPECT_EQ(DrawnSpan(150), std::make_pair(200 - 96, 200 + 95));
    // HighPalette already contains the tone of the last draw, so it can be compared with the board
    // directly.
    EXPECT_EQ(BoardAt(200, 150), Graphic.Sheet.HighPalette[4]);
}

TEST_F(AnimationGraphicTest, LargeCellsAreCentredOnTheirHalfSize)
{
    Item.Large = 1;
    Item.PictureName = "Blast";
    Item.SetFrameCount(1);
    AddCell(0, 24);
    Graphic.SetAnimation(&Item, false, false);
    Graphic.DrawCell(Board, 200, 150, 0, 0, false, true);
    EXPECT_EQ(DrawnSpan(150), std::make_pair(200 - 64, 200 + 63));
    // Section 24 is the last of the grid. The cell reaches 64 pixels up from the point, so row 86
    // is its first and row 85 stays black.
    EXPECT_EQ(BoardAt(200, 150 - 64), Graphic.Sheet.HighPalette[25]);
    EXPECT_EQ(BoardAt(200, 150 - 65), 0);
}

TEST_F(AnimationGraphicTest, DrawFrameDrawsShownCellsInOrderWithTheScreenFlash)
{
    Item.SetFrameCount(2);
    AddCell(1, 1);
    AddCell(1, 2).Visible = 0;
    AddCell(1, 3).X = 10;  // over the first one, from x 162 on
    AddFlash(2, 2, 12);
    Graphic.SetAnimation(&Item, false, false);
    Graphic.DrawFrame(Board, 200, 150, 1, false);
    const auto& palette = Graphic.Sheet.HighPalette;
    // The first cell covers 152 to 247 and the third, moved by 10, 162 to 257. The hidden second
    // one would have shown index 3 where only the first is seen.
    EXPECT_EQ(DrawnSpan(150), std::make_pair(152, 257));
    EXPECT_EQ(BoardAt(155, 150), palette[2]);
    EXPECT_EQ(BoardAt(162, 150), palette[200]);
    EXPECT_EQ(BoardAt(170, 150), palette[4]);
    // Frame index 1 reads table entry 1, the start of the flash stored for frame 2: 12 * 7 / 6 =
    // 14.
    EXPECT_EQ(Graphic.Sheet.ColorControl2->FlashStrength, 14);

    // Without the screen flash the control is reset.
    Graphic.DrawCell(Board, 200, 150, 1, 0, false, false);
    EXPECT_EQ(Graphic.Sheet.ColorControl2->FlashStrength, 0);
}

TEST_F(AnimationGraphicTest, CellsAndFramesOutsideTheAnimationDrawNothing)
{
    Item.SetFrameCount(1);
    AddCell(0, 0);
    Graphic.SetAnimation(&Item, false, false);
    for (auto [frame, cell] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}})
        Graphic.DrawCell(Board, 200, 150, frame, cell, true, false);
    Graphic.DrawFrame(Board, 200, 150, -1, false);
    Graphic.DrawFrame(Board, 200, 150, 5, false);
    for (int32_t y = 0; y < 300; ++y)
        ASSERT_EQ(DrawnSpan(y), std::make_pair(-1, -1));
}

TEST_F(AnimationGraphicTest, SectionsFarOutsideThePictureDrawNothing)
{
    // Any stored section, from the file or a pasted block, is reckoned without overflow.
    Item.SetFrameCount(1);
    // 25 is the first section past the 5 x 5 grid. The extreme values would overflow if a position
    // were worked out from them in 32 bits before they are checked.
    for (const int32_t section : {INT32_MAX, INT32_MIN, INT32_MAX - 4, 25})
        AddCell(0, section);
    Graphic.SetAnimation(&Item, false, false);
    for (const bool large : {false, true}) {
        Graphic.DrawFrame(Board, 200, 150, 0, large);
        for (const int32_t section : {INT32_MAX, INT32_MIN})
            Graphic.DrawCellPicture(Board, 10, 20, section, large);
        Graphic.DrawLargeCellSmall(Board, 10, 20, INT32_MAX);
    }
    for (int32_t y = 0; y < 300; ++y)
        ASSERT_EQ(DrawnSpan(y), std::make_pair(-1, -1));
}

TEST_F(AnimationGraphicTest, CellPicturesDrawUnscaledOrLargeOnesScaledDown)
{
    Graphic.SetAnimation(&Item, false, false);
    // Unlike DrawCell, this takes the top left corner, not the centre: columns 10 to 105 and rows
    // 20 to 115.
    Graphic.DrawCellPicture(Board, 10, 20, 6, false);
    EXPECT_EQ(DrawnSpan(20), std::make_pair(10, 105));
    EXPECT_EQ(BoardAt(10, 20), Graphic.Sheet.HighPalette[200]);
    EXPECT_EQ(BoardAt(11, 115), Graphic.Sheet.HighPalette[7]);
    EXPECT_EQ(DrawnSpan(116), std::make_pair(-1, -1));

    Item.Large = 1;
    Item.PictureName = "Blast";
    Graphic.SetAnimation(&Item, false, false);
    Board.Clear();
    // The cell of 128 pixels is reduced to the 96 of an ordinary one, so it covers the same area
    // as the draw above.
    Graphic.DrawLargeCellSmall(Board, 10, 20, 6);
    EXPECT_EQ(DrawnSpan(20), std::make_pair(10, 105));
    EXPECT_EQ(DrawnSpan(115), std::make_pair(10, 105));
    EXPECT_EQ(DrawnSpan(116), std::make_pair(-1, -1));
    EXPECT_EQ(BoardAt(50, 50), Graphic.Sheet.HighPalette[7]);
}

TEST_F(AnimationGraphicTest, MissingPictureRaisesOnlyOutsideTheEditor)
{
    Graphic.SetAnimation(&Item, false, false);
    Item.PictureName = "Nowhere";
    // Outside the editor a picture that cannot be found ends the call; inside it, both sheets are
    // blanked and the new name is kept.
    EXPECT_THROW(Graphic.SetAnimation(&Item, false, false), Exception);

    TZynAnimationGraphic inEditor;
    Item.PictureName = "Slash";
    inEditor.SetAnimation(&Item, false, false);  // "Slash" first, so the sheets have a size
    Item.PictureName = "Nowhere";
    SetInsideEditor(true);
    inEditor.SetAnimation(&Item, false, false);
    EXPECT_TRUE(inEditor.Sheet.IsAreaEmpty(inEditor.Sheet.GetBoundsRect()));
    EXPECT_TRUE(inEditor.MirrorSheet.IsAreaEmpty(inEditor.MirrorSheet.GetBoundsRect()));
    EXPECT_EQ(inEditor.PictureName, "Nowhere");
}

TEST_F(AnimationGraphicTest, SamePictureNameIsNotLoadedAgain)
{
    Graphic.SetAnimation(&Item, false, false);
    EXPECT_EQ(Graphic.GetTransparentColor(), RgbToColor(10, 20, 30));
    // With the file gone a second load would raise, so the next call passes only because the
    // picture's name is compared and not the item. The new item must still be taken over.
    fs::remove(Project / "Battle" / "Slash.png");
    TZynAnimationItem other(2);
    other.PictureName = "Slash";
    Graphic.SetAnimation(&other, false, false);
    EXPECT_EQ(Graphic.Item, &other);
    EXPECT_EQ(Graphic.Sheet.GetScanLine(0)[1], 1);

    // No item means no picture: the name is emptied along with the sheet, so the old pixels cannot
    // be drawn for it.
    Graphic.SetAnimation(nullptr, false, false);
    EXPECT_EQ(Graphic.PictureName, "");
    EXPECT_TRUE(Graphic.Sheet.IsAreaEmpty(Graphic.Sheet.GetBoundsRect()));
}

TEST_F(AnimationGraphicTest, ResetEffectsMakesBothSheetsPlainAgain)
{
    Item.SetFrameCount(1);
    TZynAnimationCellItem& cell = AddCell(0, 0);
    cell.Transparency = 40;
    cell.Blue = 20;
    AddFlash(1, 2, 20);
    Graphic.SetAnimation(&Item, false, false);
    Graphic.DrawFrame(Board, 200, 150, 0, false);
    // Drawing picks its sheet by this flag, so the two draws leave tone, flash and opacity on both
    // sheets, and ResetEffects has to clean both whichever is in use.
    Graphic.Mirror = true;
    Graphic.DrawFrame(Board, 200, 150, 0, false);
    Graphic.ResetEffects();
    for (const TCorviaSheet* sheet : {&Graphic.Sheet, &Graphic.MirrorSheet}) {
        EXPECT_EQ(sheet->Opacity, 255);
        EXPECT_EQ(sheet->ColorControl1->Blue, 100);
        EXPECT_EQ(sheet->ColorControl2->FlashStrength, 0);
        // A fresh sheet with the same Palette shows what the converted colours are without any
        // effect.
        TCorviaSheet plain;
        plain.Palette = sheet->Palette;
        plain.UpdatePalette();
        EXPECT_EQ(sheet->HighPalette, plain.HighPalette);
    }
}

TEST_F(AnimationGraphicTest, FrameSoundsPlayThroughTheSoundRoutine)
{
    // The content does not matter, as the noted routine never opens the file; it only has to be
    // there to be found by its name without extension, in any case of letters.
    WriteFileBytes(Project / "Sound" / "Boom.wav", "RIFF");
    auto addSound = [&](int32_t frame, const std::string& name) {
        TZynAnimationTimingItem& timing = *Item.Timings->Append();
        timing.Frame = frame;
        timing.Sound.Name = name;
        timing.Sound.Volume = 80;
        timing.Sound.Tempo = 120;
        timing.Sound.Balance = 30;
    };
    addSound(3, "boom");
    addSound(3, "(OFF)");
    addSound(4, "Boom");
    Graphic.SetAnimation(&Item, false, false);
    // Index 2 plays the sounds stored for frame 3. The name "(OFF)" asks for none, so a single
    // request is noted.
    Graphic.PlayFrameSound(2);
    EXPECT_EQ(Played, (std::vector<TPlayedSound>{{(Project / "Sound" / "Boom.wav").string(), 80, 120, 30}}));
    Played.clear();
    // No timing belongs to index 0 or 4; of these calls only index 3 plays, for the timing stored
    // at frame 4.
    Graphic.PlayFrameSound(0);
    Graphic.PlayFrameSound(3);
    EXPECT_EQ(Played.size(), 1u);
    Played.clear();
    Graphic.PlayFrameSound(4);
    EXPECT_TRUE(Played.empty());
}
