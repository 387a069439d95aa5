#include <gtest/gtest.h>

#include "platform/WindowPlacement.h"

namespace {
const TRect kScreen{0, 0, 800, 570};  // 800 by 600 less a task bar
const TWindowFrame kSizeable{4, 4, 19};
}  // namespace

TEST(WindowPlacement, KeepOnScreenMovesLeftAndUpButNeverPastTheEdge)
{
    struct Case {
        TRect Window;
        TRect Expected;
    } cases[] = {
        {Bounds(100, 50, 300, 200), Bounds(100, 50, 300, 200)},   // fits: unchanged
        {Bounds(700, 500, 300, 200), Bounds(500, 370, 300, 200)}, // past the right and bottom
        {Bounds(-20, -5, 300, 200), Bounds(0, 0, 300, 200)},      // past the left and top
        {Bounds(100, 100, 900, 700), Bounds(0, 0, 900, 700)},     // larger than the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.Window, kScreen), c.Expected);
    EXPECT_EQ(KeepOnScreen(Bounds(1900, 10, 300, 200), TRect{1280, 0, 2080, 600}), Bounds(1780, 10, 300, 200));
}

TEST(WindowPlacement, PlaceOnOwnerUsesTheOwnersClientOrigin)
{
    const TRect owner = Bounds(50, 40, 640, 480);
    EXPECT_EQ(PlaceOnOwner(Bounds(0, 0, 200, 100), owner, kSizeable, 412, 48, kScreen),
              Bounds(50 + 4 + 412, 40 + 4 + 19 + 48, 200, 100));
    // Past the right edge of the screen: moved left so that it fits, never to a negative place.
    EXPECT_EQ(PlaceOnOwner(Bounds(0, 0, 300, 100), owner, kSizeable, 600, 0, kScreen), Bounds(500, 63, 300, 100));
    EXPECT_EQ(PlaceOnOwner(Bounds(0, 0, 1000, 100), owner, kSizeable, 600, 0, kScreen).Left, 0);
}

TEST(WindowPlacement, CenterOnOwnerHalvesWithIntegerDivision)
{
    const TRect owner = Bounds(100, 100, 401, 301);
    EXPECT_EQ(CenterOnOwner(Bounds(0, 0, 101, 51), owner, kScreen), Bounds(100 + 200 - 50, 100 + 150 - 25, 101, 51));
    EXPECT_EQ(CenterOnOwner(Bounds(0, 0, 600, 400), Bounds(600, 400, 200, 170), kScreen), Bounds(200, 170, 600, 400));
}
