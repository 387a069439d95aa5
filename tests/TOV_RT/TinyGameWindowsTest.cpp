/*
 * Draws the message window from a generated System picture and checks single pixels of its sheets
 * and of the board. In that picture, background and frame pieces use separate index ranges, so one
 * pixel tells which source it came from. The fixture writes the pictures into a project folder and
 * points DBSystem at a record that names them. This must happen before a window is made, as making
 * one already loads the pictures. Setup then builds the background and frame sheets, and Draw puts
 * them on the board.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/TinyGameWindows.h"
#include "TOV_RT/ZD_DataBase.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The background block's index at (x, y): varied along both axes.
uint8_t BlockPixel(int32_t x, int32_t y) { return static_cast<uint8_t>(1 + (x * 5 + y * 3) % 200); }

// The index that fills the frame piece at (pieceX, pieceY); each piece's top-left pixel is 0.
uint8_t PieceValue(int32_t pieceX, int32_t pieceY)
{
    // Gives 201 to 216, clear of the 1 to 200 used by the background. The piece at (48, 8) is 201
    // + 2 + 4 = 207.
    return static_cast<uint8_t>(201 + (pieceX - 32) / 8 + pieceY / 8 * 4);
}

// A System picture with the background block and the sixteen frame pieces told apart.
Picture SystemPicture()
{
    Picture picture;
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
    picture.SetFormat(160, 80, 8);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const bool pieceCorner = x % 8 == 0 && y % 8 == 0;
            // x / 8 * 8 rounds down to the piece's own corner: x 45 belongs to the piece at 40.
            // Index 0 is left for the transparent pixel, which lets the tests see what lies under
            // a piece.
            picture.ScanLine(y)[x] = x < 32 ? BlockPixel(x, y) : pieceCorner ? 0 : PieceValue(x / 8 * 8, y / 8 * 8);
        }
    }
    return picture;
}

class TinyGameWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path project = TestFolder() / "project";
        fs::create_directories(project / "System");
        fs::create_directories(project / "System2");
        ProjectFolder = project.string() + "/";
        WriteFileBytes(project / "System" / "Frame.png", WritePng(SystemPicture()));
        Picture system2;
        system2.Palette.assign(256, {});
        system2.SetFormat(80, 96, 8);
        WriteFileBytes(project / "System2" / "Gauges.png", WritePng(system2));
        System.SystemGraphic = "Frame";
        System.BattleSystemGraphic = "Gauges";
        // The global points into the fixture itself, so TearDown has to clear it before the record
        // goes away.
        DBSystem = &System;
    }
    void TearDown() override { DBSystem = nullptr; }

    TZynSystem System;
};

// The piece that covers the 8 x 8 square at (x, y) of a frame: its value, checked at its
// second pixel, with its first pixel left transparent.
void ExpectPiece(const TCorviaSheet& frame, int32_t x, int32_t y, int32_t pieceX, int32_t pieceY)
{
    SCOPED_TRACE(testing::Message() << "piece at " << x << "," << y);
    // The second pixel is read because the first holds no piece value.
    EXPECT_EQ(frame.GetScanLine(y + 1)[x + 1], PieceValue(pieceX, pieceY));
    EXPECT_EQ(frame.GetScanLine(y)[x], 0);
}

}  // namespace

TEST_F(TinyGameWindowsTest, SetupPlacesTheWindowBySize)
{
    TZynTinyWindow window;
    window.Setup(1, false, true);
    // The window sits at the bottom of a 240-pixel screen: 240 - 80 = 160, and 240 - 68 = 172 when
    // small.
    EXPECT_EQ((TRect{window.X, window.Y, window.W, window.H}), (TRect{0, 160, 320, 80}));
    EXPECT_EQ(window.GaugeOffset, 24);
    EXPECT_EQ(window.FrameSheet.Width(), 320);
    EXPECT_EQ(window.FrameSheet.Height(), 80);
    EXPECT_TRUE(window.FrameSheet.Transparent);
    EXPECT_EQ(window.BackSheet.Width(), 320);
    EXPECT_EQ(window.BackSheet.Height(), 80);

    // Changing the size makes both sheets anew at the new height; the layout, the transparency and
    // the opacity that follows from them must carry over.
    window.SetSmall(true);
    EXPECT_EQ((TRect{window.X, window.Y, window.W, window.H}), (TRect{0, 172, 320, 68}));
    EXPECT_EQ(window.GaugeOffset, 17);
    EXPECT_EQ(window.FrameSheet.Height(), 68);
    EXPECT_EQ(window.BackSheet.Height(), 68);
    EXPECT_EQ(window.Layout, 1);
    EXPECT_TRUE(window.Transparent);
    EXPECT_EQ(window.BackSheet.Opacity, 160);
}

TEST_F(TinyGameWindowsTest, BackgroundIsTranslucentOnlyOutsideTheNormalLayout)
{
    struct Case {
        int32_t Layout;
        bool Transparent;
        int32_t Opacity;
    };
    // It takes both a layout other than 0 and the transparent setting to get 160; either one alone
    // leaves the background solid.
    for (const Case& c : {Case{1, true, 160}, Case{2, true, 160}, Case{0, true, 255}, Case{1, false, 255}}) {
        TZynTinyWindow window;
        window.Setup(c.Layout, false, c.Transparent);
        EXPECT_EQ(window.BackSheet.Opacity, c.Opacity) << c.Layout << " " << c.Transparent;
    }
}

TEST_F(TinyGameWindowsTest, FrameTakesEdgePiecesInTurnAndTheCorners)
{
    TZynTinyWindow window;
    window.Setup(0, false, false);
    const TCorviaSheet& frame = window.FrameSheet;
    EXPECT_EQ(frame.Palette, window.System.Graphic.SystemSheet.Palette);

    // 38 pieces between the corners of a 320-pixel edge, odd ones from x 48, even from 40.
    for (int32_t i = 1; i <= 38; ++i) {
        ExpectPiece(frame, 8 * i, 0, i % 2 ? 48 : 40, 0);
        ExpectPiece(frame, 8 * i, 72, i % 2 ? 48 : 40, 24);
    }
    // The 80-pixel sides leave 80 / 8 - 2 = 8 pieces between the corners, alternating like the top
    // and bottom edges.
    for (int32_t i = 1; i <= 8; ++i) {
        ExpectPiece(frame, 0, 8 * i, 32, i % 2 ? 16 : 8);
        ExpectPiece(frame, 312, 8 * i, 56, i % 2 ? 16 : 8);
    }
    ExpectPiece(frame, 0, 0, 32, 0);
    ExpectPiece(frame, 312, 0, 56, 0);
    ExpectPiece(frame, 0, 72, 32, 24);
    ExpectPiece(frame, 312, 72, 56, 24);
    // The inside stays at index 0 so that the background can show through.
    EXPECT_TRUE(frame.IsAreaEmpty({8, 8, 312, 72}));
}

TEST_F(TinyGameWindowsTest, SmallFrameDrawsCornersOverTheLastSidePieces)
{
    TZynTinyWindow window;
    window.Setup(0, true, false);
    const TCorviaSheet& frame = window.FrameSheet;
    // (68 + 7) div 8 - 2 = 7 side pieces: the seventh reaches y 63, the corner starts at 60.
    ExpectPiece(frame, 0, 48, 32, 8);
    // The seventh side piece starts at 8 * 7 = 56 and, being odd, comes from y 16. Row 59 is the
    // last one before the corner covers it.
    EXPECT_EQ(frame.GetScanLine(59)[1], PieceValue(32, 16));
    EXPECT_EQ(frame.GetScanLine(61)[1], PieceValue(32, 24));
    EXPECT_EQ(frame.GetScanLine(63)[1], PieceValue(32, 24));
    // The corner's transparent pixel lets the side piece below it show.
    EXPECT_EQ(frame.GetScanLine(60)[0], PieceValue(32, 16));
    ExpectPiece(frame, 8, 60, 48, 24);
}

TEST_F(TinyGameWindowsTest, FrameOfLessThanOnePieceDrawsNothing)
{
    TZynTinySystem system;
    TZynTinySystemGraphic& graphic = system.Graphic;
    TCorviaSheet sheet;
    sheet.SetSize(16, 16);
    // A side below 8 pixels has no room for a single piece, whichever side it is.
    graphic.DrawFrame(sheet, 0, 0, 7, 16);
    graphic.DrawFrame(sheet, 0, 0, 16, 7);
    EXPECT_TRUE(sheet.IsAreaEmpty(sheet.GetBoundsRect()));
    // At 8 x 8 all four corners fall on the same square, so the result shows their drawing order:
    // bottom right comes last.
    graphic.DrawFrame(sheet, 0, 0, 8, 8);
    EXPECT_EQ(sheet.GetScanLine(1)[1], PieceValue(56, 24));  // the last corner drawn wins
}

TEST_F(TinyGameWindowsTest, BackgroundIsStretchedOrTiledAsTheSystemRecordSays)
{
    for (int32_t tiled : {0, 1}) {
        // Set before the window is made, since the background sheet is drawn during its setup.
        System.MenuBackground = tiled;
        TZynTinyWindow window;
        window.Setup(0, false, false);
        const TCorviaSheet& back = window.BackSheet;
        for (int32_t j = 0; j < 80; ++j) {
            for (int32_t i = 0; i < 320; ++i) {
                // Tiled repeats the 32-pixel block. Stretched spreads it over the whole window:
                // column 100 takes 100 * 32 / 320 = 10 and row 40 takes 40 * 32 / 80 = 16.
                const uint8_t expected = tiled ? BlockPixel(i % 32, j % 32) : BlockPixel(i * 32 / 320, j * 32 / 80);
                ASSERT_EQ(back.GetScanLine(j)[i], expected) << "tiled " << tiled << " at " << i << "," << j;
            }
        }
    }
}

TEST_F(TinyGameWindowsTest, BackgroundOfARegionStaysInsideTheSheet)
{
    System.MenuBackground = 1;
    TZynTinySystem system;
    TCorviaSheet sheet;
    sheet.SetSize(40, 20);
    // The region reaches past the top, right and bottom. Cutting it off must not shift the
    // pattern: the sheet's row 0 shows block row 5, and its last pixel (39, 19) shows block pixel
    // (9, 24).
    system.Graphic.DrawBackground(sheet, 30, -5, 32, 32);
    EXPECT_EQ(sheet.GetScanLine(0)[30], BlockPixel(0, 5));
    EXPECT_EQ(sheet.GetScanLine(19)[39], BlockPixel(9, 24));
    EXPECT_TRUE(sheet.IsAreaEmpty({0, 0, 30, 20}));
}

TEST_F(TinyGameWindowsTest, DrawsNothingUntilSetUpAndAfterFreeSheets)
{
    TCorviaBoard board;
    board.SetSize(320, 240);
    TZynTinyWindow window;
    EXPECT_FALSE(window.IsSetUp());
    // Without sheets, Draw has to return quietly; the check of the whole board at the end covers
    // this call and the one after FreeSheets.
    window.Draw(board);
    window.Setup(0, false, false);
    EXPECT_TRUE(window.IsSetUp());
    window.FreeSheets();
    EXPECT_FALSE(window.IsSetUp());
    EXPECT_EQ(window.BackSheet.Width(), 0);
    window.Draw(board);
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x)
            ASSERT_EQ(board.GetScanLine(y)[x], 0);
}

TEST_F(TinyGameWindowsTest, DrawPutsTheFrameOverTheBackground)
{
    TCorviaBoard board;
    board.SetSize(320, 240);
    TZynTinyWindow window;
    window.Setup(0, false, false);
    window.Draw(board);
    // The sheets hold palette indices, while the board holds 16-bit colours; HighPalette turns one
    // into the other.
    const auto& palette = window.BackSheet.HighPalette;
    EXPECT_EQ(board.GetScanLine(159)[100], 0);
    EXPECT_EQ(board.GetScanLine(160 + 40)[100], palette[BlockPixel(100 * 32 / 320, 40 * 32 / 80)]);
    // Pixel (9, 1) of the window is the second pixel of the first top piece, which is odd and so
    // comes from x 48.
    EXPECT_EQ(board.GetScanLine(160 + 1)[9], palette[PieceValue(48, 0)]);
    // A transparent pixel of the frame shows the background.
    EXPECT_EQ(board.GetScanLine(160)[8], palette[BlockPixel(0, 0)]);
}

TEST_F(TinyGameWindowsTest, GaugeLayoutDrawsTheFaceBelowTheWindowTop)
{
    TCorviaBoard board;
    board.SetSize(320, 240);
    // Not zero, so a pixel painted black can be told from one left alone.
    const uint16_t ground = 0x1234;
    for (int32_t y = 0; y < 240; ++y)
        std::fill_n(board.GetScanLine(y), 320, ground);
    TZynTinyWindow window;
    window.Setup(2, true, false);
    window.Draw(board);
    const TCorviaSheet& face = window.System.FaceSheet;
    // The face must have both clear and drawn pixels, or the comparison below would test just one
    // of its two cases.
    ASSERT_FALSE(face.IsAreaEmpty(face.GetBoundsRect()));
    ASSERT_FALSE(face.IsAreaFull(face.GetBoundsRect()));
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 320; ++x) {
            // The small window starts at 172 and its gauge offset is 17, so the 48 x 48 face
            // covers rows 189 to 236. Outside it the ground must be untouched, which shows that
            // this layout draws neither frame nor background.
            const bool inFace = x < 48 && y >= 172 + 17 && y < 172 + 17 + 48;
            const uint8_t index = inFace ? face.GetScanLine(y - 189)[x] : 0;
            ASSERT_EQ(board.GetScanLine(y)[x], index ? face.HighPalette[index] : ground) << x << "," << y;
        }
    }
}

TEST_F(TinyGameWindowsTest, MissingSystemPictureRaisesAlsoInsideTheEditor)
{
    System.SystemGraphic = "Nowhere";
    SetInsideEditor(true);
    // The constructor itself raises, before any Setup, and the editor mode does not soften this.
    EXPECT_THROW(TZynTinyWindow(), Exception);
}
