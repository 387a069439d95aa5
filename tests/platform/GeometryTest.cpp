/*
 * Checks rectangle edges and the order of colour bytes.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, RectanglesExcludeTheirRightAndBottomEdges)
{
    const TRect r = Bounds(2, 3, 4, 5);
    // The right edge is 2 + 4 = 6 and the bottom 3 + 5 = 8.
    EXPECT_EQ(r, (TRect{2, 3, 6, 8}));
    EXPECT_TRUE(r.Contains({2, 3}));
    EXPECT_FALSE(r.Contains({6, 3}));
    EXPECT_FALSE(r.Contains({2, 8}));
    EXPECT_EQ(Intersect(r, TRect{5, 7, 10, 10}), (TRect{5, 7, 6, 8}));
    EXPECT_TRUE(Intersect(r, TRect{6, 0, 9, 9}).IsEmpty());
}

TEST(Geometry, ColoursAreBgrWords)
{
    // Red is the low byte: 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF.
    EXPECT_EQ(ColorToRgb(0x00FF8040), (TRgb{0x40, 0x80, 0xFF}));
    EXPECT_EQ(RgbToColor(0x40, 0x80, 0xFF), 0x00FF8040u);
}
