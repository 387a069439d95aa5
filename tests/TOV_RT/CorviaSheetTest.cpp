/*
 * Tests the paletted sheet: its size and pixels, the folding of its 24-bit Palette into the 16-bit
 * HighPalette, loading from pictures and files, copying between sheets, and the helpers for
 * clipping, sines and bitmap files. Palette holds the source colours, while HighPalette is derived
 * from them with the tones and flashes of two colour controls and the brightness. A change to one
 * of these takes effect with the next fold, so many tests put a marker value into HighPalette and
 * look whether it survives. Pixels are palette indices, compared as rows of digits with a dot for
 * 0.
 */
#include "TOV_RT/CorviaSheet.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/CorviaXyz.h"
#include "tests/TOV_RT/ImageChecks.h"
#include "tests/TOV_RT/PictureFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Needs indices from 0 to 9, which is what FillSheet and PalettedPicture put into a sheet.
std::vector<std::string> Rows(const TCorviaSheet& sheet)
{
    return DigitRows(sheet.Width(), sheet.Height(), [&](int32_t x, int32_t y) { return sheet.GetScanLine(y)[x]; });
}

// Makes an 8-bit picture with a palette of the given length. Pixels run through 1 to 9 in reading
// order, so none is index 0 and a copied pixel tells where it came from: in a picture 6 wide, (1,
// 1) holds 1 + 7 % 9 = 8.
Picture PalettedPicture(int32_t width, int32_t height, size_t paletteSize)
{
    Picture picture;
    for (size_t i = 0; i < paletteSize; ++i)
        picture.Palette.push_back({uint8_t(i + 1), uint8_t(i + 2), uint8_t(i + 3), 0});
    picture.SetFormat(width, height, 8);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = uint8_t(1 + (y * width + x) % 9);
    return picture;
}

}  // namespace

TEST(CorviaSheet, CreationAndSizes)
{
    TCorviaSheet sheet;
    EXPECT_EQ(sheet.Width(), 0);
    EXPECT_FALSE(sheet.Transparent);
    EXPECT_EQ(sheet.Opacity, 255);
    EXPECT_FALSE(sheet.AutoSize);
    EXPECT_EQ(sheet.Brightness, 100);
    EXPECT_EQ(sheet.ColorControl1->Sheet, &sheet);
    EXPECT_EQ(sheet.ColorControl2->Saturation, 100);

    sheet.SetSize(3, 2);
    // Marks the last pixel and a palette entry, to follow both through the size changes below.
    sheet.GetScanLine(1)[2] = 7;
    sheet.Palette[4].Red = 9;
    sheet.SetSize(3, 2);  // unchanged: pixels kept
    EXPECT_EQ(sheet.GetScanLine(1)[2], 7);
    // 2 x 3 needs as many bytes as 3 x 2, yet the pixels are cleared: the sides count, not the
    // amount. The palette stays.
    sheet.SetSize(2, 3);
    EXPECT_EQ(sheet.Pixels(), std::vector<uint8_t>(6, 0));
    EXPECT_EQ(sheet.Palette[4].Red, 9);
    EXPECT_EQ(sheet.GetBoundsRect(), (TRect{0, 0, 2, 3}));

    sheet.GetScanLine(0)[0] = 3;
    sheet.HighPalette[1] = 77;
    // Clear empties the pixels and both palettes but keeps the size; FreePixels gives up the size
    // as well.
    sheet.Clear();
    EXPECT_EQ(sheet.Pixels(), std::vector<uint8_t>(6, 0));
    EXPECT_EQ(sheet.Palette[4], TPaletteEntry{});
    EXPECT_EQ(sheet.HighPalette[1], 0);
    sheet.FreePixels();
    EXPECT_EQ(sheet.Width(), 0);
    EXPECT_EQ(sheet.Height(), 0);
}

TEST(CorviaSheet, PaletteFolding)
{
    // Below 100 a tone scales the channel: 50 turns 248 into 124, which is 15 in 5 bits. Above 100
    // it moves the channel towards 255: 150 takes 128 halfway, to 191, which gives 23, while plain
    // scaling would give 192 and 24. Brightness works the same way on all three channels. Grey is
    // weighted by channel: pure red 248 folds to 9, where the plain mean of 82 would give 10.
    struct Case {
        const char* Name;
        TPaletteEntry Colour;
        void (*Set)(TCorviaSheet&);
        uint16_t Expected;
    } cases[] = {
        {"neutral", {255, 128, 64, 0}, [](TCorviaSheet&) {}, Fold(31, 32, 8)},
        {"saturation 0 gives grey", {248, 0, 0, 0},
         [](TCorviaSheet& s) { s.ColorControl1->SetTone(100, 100, 100, 0, false); }, Fold(9, 18, 9)},
        {"saturation 150", {128, 128, 64, 0},
         [](TCorviaSheet& s) { s.ColorControl1->SetTone(100, 100, 100, 150, false); }, Fold(17, 34, 1)},
        {"saturation 200 clamps", {248, 0, 0, 0},
         [](TCorviaSheet& s) { s.ColorControl1->SetTone(100, 100, 100, 200, false); }, Fold(31, 0, 0)},
        {"tones 150 and 160 combine to 200", {0, 0, 0, 0},
         [](TCorviaSheet& s) {
             // The distances from 100 are added: 50 + 60 makes 210, held to 200. At 200 a channel
             // reaches 255 even from 0.
             s.ColorControl1->SetTone(150, 100, 100, 100, false);
             s.ColorControl2->SetTone(160, 100, 100, 100, false);
         },
         Fold(31, 0, 0)},
        {"tones 40 and 30 combine to 0", {248, 252, 248, 0},
         [](TCorviaSheet& s) {
             // 100 - 60 - 70 is -30, held to 0. Multiplying the two tones would give 12 percent
             // and leave some red.
             s.ColorControl1->SetTone(40, 100, 100, 100, false);
             s.ColorControl2->SetTone(30, 100, 100, 100, false);
         },
         Fold(0, 63, 31)},
        {"tone 50", {248, 128, 128, 0},
         [](TCorviaSheet& s) { s.ColorControl1->SetTone(50, 100, 50, 100, false); }, Fold(15, 32, 8)},
        {"tone 150", {128, 128, 128, 0},
         [](TCorviaSheet& s) { s.ColorControl1->SetTone(150, 150, 100, 100, false); }, Fold(23, 47, 16)},
        {"full flash", {10, 200, 90, 0},
         [](TCorviaSheet& s) { s.ColorControl1->SetFlash(31, 0, 0, 32, false); }, 0xF800},
        {"half flash on black", {0, 0, 0, 0},
         [](TCorviaSheet& s) { s.ColorControl1->SetFlash(31, 0, 0, 16, false); }, Fold(15, 0, 0)},
        {"second flash mixes into the first", {0, 0, 0, 0},
         [](TCorviaSheet& s) {
             // The second flash is laid over the result of the first. Strength 16 of 32 gives red
             // 31 / 2 = 15; the second halves that to 7 and adds blue 15. In the other order red
             // would be 15 and blue 7.
             s.ColorControl1->SetFlash(31, 0, 0, 16, false);
             s.ColorControl2->SetFlash(0, 0, 31, 16, false);
         },
         Fold(7, 0, 15)},
        {"brightness 50", {248, 252, 0, 0}, [](TCorviaSheet& s) { s.Brightness = 50; }, Fold(15, 31, 0)},
        {"brightness 150", {128, 0, 0, 0}, [](TCorviaSheet& s) { s.Brightness = 150; }, Fold(23, 31, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCorviaSheet sheet;
        sheet.Palette[200] = c.Colour;
        // The cases just store their settings, with the update flag false where a setter has one,
        // so the fold comes from UpdatePalette below.
        c.Set(sheet);
        sheet.UpdatePalette();
        EXPECT_EQ(sheet.HighPalette[200], c.Expected);
    }
}

TEST(CorviaSheet, ControlSettersRefoldOnlyOnChangeWithUpdate)
{
    TCorviaSheet sheet;
    sheet.Palette[1] = {248, 0, 0, 0};
    sheet.HighPalette[1] = 1234;  // a refold would overwrite it

    // These are the values a new control already has, so nothing is folded although an update is
    // asked for.
    sheet.ColorControl1->SetTone(100, 100, 100, 100, true);
    sheet.ColorControl1->SetFlash(0, 0, 0, 0, true);
    sheet.ColorControl1->Reset(true);
    EXPECT_EQ(sheet.HighPalette[1], 1234);

    // Without the update flag the value is stored and the palette stays out of date until
    // something folds it.
    sheet.ColorControl1->SetTone(50, 100, 100, 100, false);
    EXPECT_EQ(sheet.ColorControl1->Red, 50);
    EXPECT_EQ(sheet.HighPalette[1], 1234);

    // The new values are compared with the stored ones, not with those last folded. Red 50 is
    // still missing from the palette here, and this call does not bring it in; after a setter
    // without update the caller has to call UpdatePalette.
    sheet.ColorControl1->SetAll(50, 100, 100, 100, 0, 0, 0, 0, true);  // all equal: nothing
    EXPECT_EQ(sheet.HighPalette[1], 1234);

    sheet.ColorControl1->SetFlash(0, 0, 0, 0, true);  // unchanged flash: still nothing
    EXPECT_EQ(sheet.HighPalette[1], 1234);

    // Red goes back from 50 to 100, which is a change, so the marker is replaced at last: 248 >> 3
    // = 31.
    sheet.ColorControl1->Reset(true);
    EXPECT_EQ(sheet.HighPalette[1], Fold(31, 0, 0));
    // Values are stored unclamped.
    sheet.ColorControl2->SetAll(300, -5, 1, 2, 40, 50, 60, 99, false);
    EXPECT_EQ(sheet.ColorControl2->Red, 300);
    EXPECT_EQ(sheet.ColorControl2->FlashStrength, 99);
}

// A hue is found from a colour's channels, moved by the given degrees, rounded to a whole degree
// and turned back into a colour of the same strongest and weakest channel. Entry 0 is left out,
// and colours without a hue, such as grey and black, do not change.
TEST(CorviaSheet, ShiftHue)
{
    TCorviaSheet sheet;
    sheet.Palette[0] = {255, 0, 0, 0};
    sheet.Palette[1] = {255, 0, 0, 0};
    sheet.Palette[2] = {100, 100, 100, 0};
    sheet.Palette[3] = {255, 128, 0, 0};
    sheet.Palette[4] = {0, 0, 0, 0};
    sheet.HighPalette[1] = 1234;
    // A shift by 0 returns without a fold, as the marker in HighPalette shows.
    sheet.ShiftHue(0);
    EXPECT_EQ(sheet.Palette[1], (TPaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(sheet.HighPalette[1], 1234);

    sheet.ShiftHue(120);
    // Entry 0 holds the same red as entry 1 but keeps it.
    EXPECT_EQ(sheet.Palette[0], (TPaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(sheet.Palette[1], (TPaletteEntry{0, 255, 0, 0}));
    EXPECT_EQ(sheet.Palette[2], (TPaletteEntry{100, 100, 100, 0}));
    // A real shift refolds the palette at once, without a call to UpdatePalette.
    EXPECT_EQ(sheet.HighPalette[1], Fold(0, 63, 0));
    EXPECT_EQ(sheet.Palette[4], TPaletteEntry{});

    // Hue 30.1 + 30 rounds to 60: yellow.
    TCorviaSheet orange;
    orange.Palette[1] = {255, 128, 0, 0};
    orange.ShiftHue(30);
    EXPECT_EQ(orange.Palette[1], (TPaletteEntry{255, 255, 0, 0}));
    // Hue 240 + 300 wraps round to 180.
    TCorviaSheet blue;
    blue.Palette[1] = {0, 0, 200, 0};
    blue.ShiftHue(300);
    EXPECT_EQ(blue.Palette[1], (TPaletteEntry{0, 200, 200, 0}));
    // Hue 0.5 + 2 rounds to even: 2, not 3 (which would give green 6).
    blue.Palette[1] = {120, 1, 0, 0};
    blue.ShiftHue(2);
    EXPECT_EQ(blue.Palette[1], (TPaletteEntry{120, 4, 0, 0}));
    blue.Palette[1] = {40, 80, 200, 0};
    // The hue here is 240 + 60 x (40 - 80) / 160 = 225. Adding 180 gives 405, which wraps to 45,
    // so red becomes the strongest channel with 200, blue the weakest with 40, and green 40 + 160
    // x 45 / 60 = 160.
    blue.ShiftHue(180);
    EXPECT_EQ(blue.Palette[1], (TPaletteEntry{200, 160, 40, 0}));
}

TEST(CorviaSheet, LoadFromBitmapCopiesTheSheetsSizeFromTheOrigin)
{
    const Picture picture = PalettedPicture(6, 5, 16);
    TCorviaSheet sheet;
    sheet.SetSize(4, 3);
    // The picture has 16 colours, so this entry lies past its palette and must survive the load.
    sheet.Palette[20] = {7, 7, 7, 7};
    // The sheet keeps its 4 x 3 pixels and takes the part of the picture that starts at (1, 1).
    sheet.LoadFromBitmap(picture, {1, 1});
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(sheet.GetScanLine(y)[x], picture.ScanLine(y + 1)[x + 1]);
    EXPECT_EQ(sheet.Palette[15], picture.Palette[15]);
    EXPECT_EQ(sheet.Palette[20], (TPaletteEntry{7, 7, 7, 7}));
    // The load folds the palette too; otherwise the sheet would be drawn in its former colours.
    // Entry 3 of the picture is {4, 5, 6}.
    EXPECT_EQ(sheet.HighPalette[3], Fold(4 >> 3, 5 >> 2, 6 >> 3));

    // A smaller picture leaves the rest as it was.
    TCorviaSheet larger;
    FillSheet(larger, {"....", "....", "...."});
    larger.LoadFromBitmap(PalettedPicture(2, 2, 4), {0, 0});
    EXPECT_EQ(Rows(larger), (std::vector<std::string>{"12..", "34..", "...."}));
    // An origin past the picture copies nothing.
    larger.LoadFromBitmap(PalettedPicture(2, 2, 4), {5, 0});
    EXPECT_EQ(Rows(larger)[0], "12..");

    TCorviaSheet automatic;
    // With AutoSize the empty sheet takes the size of the picture; without it there would be no
    // pixels to copy into.
    automatic.AutoSize = true;
    automatic.LoadFromBitmap(picture, {0, 0});
    EXPECT_EQ(automatic.Width(), 6);
    EXPECT_EQ(automatic.Height(), 5);
    EXPECT_EQ(automatic.GetScanLine(4)[5], picture.ScanLine(4)[5]);

    try {
        // Indices cannot be taken from a 24-bit picture, so it is refused even though its size
        // would fit.
        sheet.LoadFromBitmap(MakePicture(4, 4, 24), {0, 0});
        ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Format de l'image invalide");
    }
}

TEST(CorviaSheet, LoadFromFileHonoursRaiseErrors)
{
    const std::string trueColour = (TestFolder() / "colour.png").string();
    WriteFileBytes(trueColour, WritePng(MakePicture(4, 4, 24)));
    const std::string paletted = (TestFolder() / "cells.xyz").string();
    WriteFileBytes(paletted, WriteXyz(PalettedPicture(8, 8, 256)));

    TCorviaSheet sheet;
    sheet.SetSize(2, 2);
    // The pixel at (4, 2) of the picture must become the sheet's first one.
    sheet.LoadFromFileAt(paletted, {4, 2}, true);
    EXPECT_EQ(sheet.GetScanLine(0)[0], PalettedPicture(8, 8, 256).ScanLine(2)[4]);

    // With raiseErrors off the failure is swallowed, and the sheet is left cleared at its own size
    // instead of showing the picture loaded before.
    sheet.LoadFromFile(trueColour, false);
    EXPECT_EQ(sheet.Pixels(), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(sheet.Palette[1], TPaletteEntry{});
    EXPECT_EQ(sheet.HighPalette[1], 0);
    EXPECT_THROW(sheet.LoadFromFile(trueColour, true), EInvalidGraphic);

    // Passes if it does not throw; the next line shows that the same missing file is an error when
    // errors are wanted.
    sheet.LoadFromFile((TestFolder() / "missing.png").string(), false);
    EXPECT_THROW(sheet.LoadFromFile((TestFolder() / "missing.png").string(), true), Exception);
    sheet.LoadFromFile("", true);  // no name: just cleared
    EXPECT_EQ(sheet.Pixels(), std::vector<uint8_t>(4, 0));
}

TEST(CorviaSheet, FlipAndAreaTests)
{
    TCorviaSheet sheet;
    // In an odd width the middle column stays where it is; the even width further down has no such
    // column.
    FillSheet(sheet, {"123", "4.6", "789"});
    sheet.FlipHorizontal();
    EXPECT_EQ(Rows(sheet), (std::vector<std::string>{"321", "6.4", "987"}));
    FillSheet(sheet, {"12", "34"});
    sheet.FlipHorizontal();
    EXPECT_EQ(Rows(sheet), (std::vector<std::string>{"21", "43"}));

    FillSheet(sheet, {"12.12", "34.34", "....."});
    // Right and bottom lie outside the area, so {0, 0, 2, 2} is columns 0 and 1 of rows 0 and 1.
    EXPECT_TRUE(sheet.SameArea({0, 0, 2, 2}, {3, 0, 5, 2}));
    EXPECT_FALSE(sheet.SameArea({0, 0, 2, 2}, {1, 0, 3, 2}));
    // Areas of different sizes are never the same, even where the pixels they share agree.
    EXPECT_FALSE(sheet.SameArea({0, 0, 2, 2}, {3, 0, 5, 1}));
    // Two areas of the same width and no height have nothing to compare and count as equal.
    EXPECT_TRUE(sheet.SameArea({0, 0, 2, 0}, {3, 1, 5, 1}));

    EXPECT_TRUE(sheet.IsAreaEmpty({0, 2, 5, 3}));
    EXPECT_TRUE(sheet.IsAreaEmpty({2, 0, 3, 3}));
    EXPECT_FALSE(sheet.IsAreaEmpty({1, 1, 3, 3}));
    EXPECT_TRUE(sheet.IsAreaFull({0, 0, 2, 2}));
    // Empty means all pixels are index 0, full means none is. This area mixes both kinds, so it is
    // neither.
    EXPECT_FALSE(sheet.IsAreaFull({0, 0, 3, 2}));
    // An area without rows passes both tests, so a caller cannot take one answer as the opposite
    // of the other.
    EXPECT_TRUE(sheet.IsAreaEmpty({1, 1, 4, 1}));
    EXPECT_TRUE(sheet.IsAreaFull({1, 1, 4, 1}));
}

TEST(CorviaSheet, DrawCopiesIndicesClippedWithTransparency)
{
    TCorviaSheet source;
    FillSheet(source, {"1.2", "345"});
    source.Opacity = 0;  // plays no part between sheets
    source.Transparent = true;
    TCorviaSheet target;
    FillSheet(target, {"9999", "9999", "9999"});
    // Two columns and one row of the source fit here, "1.". The 1 is copied, while index 0 is
    // skipped because the source is transparent, which leaves the 9.
    target.Draw(2, 2, source, source.GetBoundsRect());
    EXPECT_EQ(Rows(target), (std::vector<std::string>{"9999", "9999", "9919"}));

    source.Transparent = false;
    // Column 0 of the source falls off the left edge. Index 0 now counts as a pixel like the
    // others and replaces a 9.
    target.Draw(-1, 0, source, {0, 0, 3, 2});
    EXPECT_EQ(Rows(target), (std::vector<std::string>{".299", "4599", "9919"}));
    // The source area lies wholly outside the 3 x 2 sheet, so nothing is copied.
    target.Draw(0, 0, source, {5, 5, 8, 8});
    EXPECT_EQ(Rows(target)[0], ".299");
}

TEST(CorviaSheet, ClipCopyCutsEveryEdgeAndKeepsPositions)
{
    // ClipCopy changes its position and size arguments in place. Cutting 3 columns at the source's
    // left moves the target from 5 to 8 and the width from 6 to 3, so the remaining pixels keep
    // their places. The width can come out 0 or negative, as 20 - 25 = -5 shows; the caller must
    // go by the result before using it.
    struct Case {
        const char* Name;
        int32_t SX, SY, DX, DY, W, H;
        bool Copies;
        int32_t ExpectSX, ExpectSY, ExpectDX, ExpectDY, ExpectW, ExpectH;
    } cases[] = {
        // Source 10 x 8, target 20 x 16.
        {"inside", 1, 2, 3, 4, 5, 6, true, 1, 2, 3, 4, 5, 6},
        {"source left", -3, 0, 5, 0, 6, 2, true, 0, 0, 8, 0, 3, 2},
        {"source top", 0, -2, 0, 5, 2, 6, true, 0, 0, 0, 7, 2, 4},
        {"source right", 7, 0, 0, 0, 6, 2, true, 7, 0, 0, 0, 3, 2},
        {"source bottom", 0, 5, 0, 0, 2, 6, true, 0, 5, 0, 0, 2, 3},
        {"target left", 2, 0, -4, 0, 6, 2, true, 6, 0, 0, 0, 2, 2},
        {"target top", 0, 1, 0, -3, 2, 7, true, 0, 4, 0, 0, 2, 4},
        {"target right", 0, 0, 17, 0, 6, 2, true, 0, 0, 17, 0, 3, 2},
        {"target bottom", 0, 0, 0, 14, 2, 6, true, 0, 0, 0, 14, 2, 2},
        {"nothing left", -10, 0, 0, 0, 10, 2, false, 0, 0, 10, 0, 0, 2},
        {"beyond the target", 0, 0, 25, 0, 4, 2, false, 0, 0, 25, 0, -5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh variables for ClipCopy to write to, so the case itself stays unchanged.
        int32_t sx = c.SX, sy = c.SY, dx = c.DX, dy = c.DY, w = c.W, h = c.H;
        EXPECT_EQ(ClipCopy(sx, sy, dx, dy, w, h, 10, 8, 20, 16), c.Copies);
        EXPECT_EQ((std::vector<int32_t>{sx, sy, dx, dy, w, h}),
                  (std::vector<int32_t>{c.ExpectSX, c.ExpectSY, c.ExpectDX, c.ExpectDY, c.ExpectW, c.ExpectH}));
    }
}

TEST(CorviaSheet, FastSinAndCos)
{
    // A full turn has 256 steps, so 64 is a quarter turn, 128 a half, and a step is pi / 128.
    EXPECT_EQ(FastSin(0), 0.0);
    EXPECT_DOUBLE_EQ(FastSin(64), 1.0);
    EXPECT_DOUBLE_EQ(FastCos(128), -1.0);
    EXPECT_DOUBLE_EQ(FastSin(32), std::sin(std::numbers::pi / 4));
    EXPECT_DOUBLE_EQ(FastCos(255), std::cos(255 * std::numbers::pi / 128));
}

TEST(CorviaSheet, BitmapFilesAreToldApartByContentAndSavedByExtension)
{
    const Picture picture = PalettedPicture(5, 3, 256);
    const std::string pngNamedBmp = (TestFolder() / "a.bmp").string();
    WriteFileBytes(pngNamedBmp, WritePng(picture));
    const std::string xyzNamedPng = (TestFolder() / "b.png").string();
    WriteFileBytes(xyzNamedPng, WriteXyz(picture));
    const std::string bmpNamedXyz = (TestFolder() / "c.xyz").string();
    WriteFileBytes(bmpNamedXyz, picture.SaveToStream());
    // The three names carry the wrong extension on purpose: a loader that trusted the name would
    // pick the wrong format.
    for (const std::string& name : {pngNamedBmp, xyzNamedPng, bmpNamedXyz}) {
        SCOPED_TRACE(name);
        Picture read;
        LoadBitmapFile(read, name);
        ASSERT_EQ(read.Width(), 5);
        EXPECT_EQ(read.ScanLine(2)[4], picture.ScanLine(2)[4]);
        EXPECT_EQ(read.Palette[9], picture.Palette[9]);
    }

    // When saving, the extension decides, whatever its case, and an unknown one gives a BMP.
    struct Case {
        const char* Name;
        const char* Signature;
    } saved[] = {{"d.PNG", "\x89PNG"}, {"e.Xyz", "XYZ1"}, {"f.bmp", "BM"}, {"g.dat", "BM"}};
    for (const Case& c : saved) {
        SCOPED_TRACE(c.Name);
        const std::string name = (TestFolder() / c.Name).string();
        SaveBitmapFile(picture, name);
        EXPECT_EQ(ReadFileBytes(name).substr(0, std::strlen(c.Signature)), c.Signature);
    }

    // A PNG object saves its own format under any other name.
    TCorviaPng png;
    // Assigning through the base class fills in the pixels and palette while the object remains a
    // TCorviaPng, which is what SaveBitmapFile goes by when the extension is unknown.
    static_cast<Picture&>(png) = picture;
    const std::string own = (TestFolder() / "h.bin").string();
    SaveBitmapFile(png, own);
    // Skips the first byte of the signature, which is not a letter.
    EXPECT_EQ(ReadFileBytes(own).substr(1, 3), "PNG");

    const std::string empty = (TestFolder() / "empty.xyz").string();
    Picture nothing;
    // A picture without pixels can be written as XYZ, but loading it is an error, with the message
    // checked below.
    WriteFileBytes(empty, WriteXyz(nothing));
    Picture read;
    try {
        LoadBitmapFile(read, empty);
        ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Format du Bitmap invalide");
    }
    try {
        LoadBitmapFile(read, (TestFolder() / "none.bmp").string());
        ADD_FAILURE();
    } catch (const Exception& e) {
        // The message has to name the missing file, so that the user can tell which one it was.
        EXPECT_NE(std::string(e.what()).find("none.bmp"), std::string::npos);
    }
}
