/*
 * Checks the hue strip pictures by looking their palette indices up as colours: size and depth, a
 * run from dark to light in the upper and again in the lower half of a column, and six known hues
 * at their degrees. Pictures are numbered from 1 and give one column to a degree, 45 to a picture.
 */
#include "TOV_RT/ColorBarStrip.h"

#include <gtest/gtest.h>

namespace {

TPaletteEntry At(const Picture& picture, int32_t x, int32_t y)
{
    // at() throws on an index past the palette, so a palette too short for its pixels fails the
    // test.
    return picture.Palette.at(picture.ScanLine(y)[x]);
}

int Brightness(const TPaletteEntry& e) { return e.Red + e.Green + e.Blue; }

}  // namespace

TEST(ColorBarStrip, EightPalettedPicturesOfOneHuePerDegree)
{
    for (int number = 1; number <= kColorBarCount; ++number) {
        SCOPED_TRACE(number);
        const Picture picture = ColorBarPicture(number);
        ASSERT_EQ(picture.Width(), 45);
        ASSERT_EQ(picture.Height(), 16);
        ASSERT_EQ(picture.BitsPerPixel(), 8);
        EXPECT_LE(picture.Palette.size(), 256u);
        for (int32_t x = 0; x < 45; ++x) {
            // Dark at the top, light at the bottom.
            EXPECT_LT(Brightness(At(picture, x, 0)), Brightness(At(picture, x, 7)));
            EXPECT_LT(Brightness(At(picture, x, 8)), Brightness(At(picture, x, 15)));
        }
    }
    // Rows 7 and 8 hold the saturated hues: red at 0 degrees, green at 120, blue at 240.
    struct Case {
        int Degree;
        TPaletteEntry Colour;
    } hues[] = {{0, {255, 0, 0, 0}}, {60, {255, 255, 0, 0}}, {120, {0, 255, 0, 0}},
                {180, {0, 255, 255, 0}}, {240, {0, 0, 255, 0}}, {300, {255, 0, 255, 0}}};
    for (const Case& c : hues) {
        SCOPED_TRACE(c.Degree);
        // Degree 120 is in picture 120 / 45 + 1 = 3, at column 120 % 45 = 30.
        const Picture picture = ColorBarPicture(c.Degree / 45 + 1);
        for (int32_t row : {7, 8}) {
            const TPaletteEntry e = At(picture, c.Degree % 45, row);
            EXPECT_NEAR(e.Red, c.Colour.Red, 24);
            EXPECT_NEAR(e.Green, c.Colour.Green, 24);
            EXPECT_NEAR(e.Blue, c.Colour.Blue, 24);
        }
    }
    // Generated, so the same every time.
    const Picture again = ColorBarPicture(3);
    EXPECT_TRUE(again.Palette == ColorBarPicture(3).Palette);
}
