/*
 * Pins the number helpers to exact results: rounding, scaled division, clamping, random numbers,
 * the clock and the text formatter. Most checks compare a single call with a fixed value; the
 * random source and the clock are replaced through setters and put back with an empty function.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include "platform/Errors.h"

TEST(Numbers, RoundsHalvesToEven)
{
    // A half goes to the even neighbour, so 2.5 goes down and 3.5 up.
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(2.51), 3);
    EXPECT_EQ(Trunc(-2.9), -2);
}

TEST(Numbers, MulDivRoundsToNearest)
{
    struct Case {
        int32_t a, b, c, expected;
    };
    // Here halves go away from zero: 1/2 gives 1, and -21/-2 = 10.5 gives 11. A zero divisor and a
    // result beyond 32 bits both give -1. The last case has a product of 10^10, too large for 32
    // bits, but its quotient fits.
    for (const Case& t : {Case{10, 100, 3, 333}, Case{20, 100, 3, 667}, Case{1, 1, 2, 1}, Case{-1, 1, 2, -1},
                          Case{5, 100, 0, -1}, Case{-7, 3, -2, 11}, Case{INT32_MAX, 2, 1, -1},
                          Case{100000, 100000, 100000, 100000}})
        EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.expected) << t.a << "*" << t.b << "/" << t.c;
}

TEST(Numbers, ClampAndFloorMod)
{
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp(2, 0, 3), 2);
    EXPECT_EQ(FloorMod(-1, 4), 3);
    EXPECT_EQ(FloorMod(5, 4), 1);
    EXPECT_EQ(-1 % 4, -1);  // plain % keeps the original's mod
}

TEST(Numbers, RandomSourceAndClockAreInjectable)
{
    // The source receives the bound and returns the highest value allowed, so Random(16) is 15.
    SetRandomSource([](int32_t n) { return n - 1; });
    EXPECT_EQ(Random(16), 15);
    // An empty function brings back the built-in generator, which the seed below then sets.
    SetRandomSource({});
    SeedRandom(7);
    for (int i = 0; i < 1000; ++i) {
        const int32_t r = Random(3);
        ASSERT_TRUE(r >= 0 && r < 3);
    }
    // A bound of zero has no valid result; it gives 0.
    EXPECT_EQ(Random(0), 0);
    SetClock([] { return int64_t{1234}; });
    EXPECT_EQ(TickCount(), 1234);
    SetClock({});
    EXPECT_GT(TickCount(), 0);
}

TEST(Numbers, FormatFollowsTheOriginalPatterns)
{
    EXPECT_EQ(Format("%.4d", 5), "0005");
    // The precision counts digits, so the minus sign comes on top of the four.
    EXPECT_EQ(Format("%.4d", -5), "-0005");
    EXPECT_EQ(Format("%.4d:%s", 12, "Héros"), "0012:Héros");
    EXPECT_EQ(Format("%3d|", 7), "  7|");
    // Width counts characters, not bytes: "été" is five bytes but three letters, so three spaces
    // follow.
    EXPECT_EQ(Format("%-6s|", "été"), "été   |");
    EXPECT_EQ(Format("%6s|", "ab"), "    ab|");
    EXPECT_EQ(Format("100%%"), "100%");
    EXPECT_EQ(Format("%x", 255), "FF");
    EXPECT_EQ(Format("%.3d", 1), "001");
    EXPECT_EQ(Format("%.2f", 1.5), "1.50");
    // Cutting counts characters too: two letters, four bytes, none split.
    EXPECT_EQ(Format("%.2s", "éèx"), "éè");
    EXPECT_EQ(Format("%d", 0), "0");
}

TEST(Numbers, FormatRefusesMismatchedArguments)
{
    EXPECT_THROW(Format("%d"), EAssertionFailed);
    EXPECT_THROW(Format("%d", "text"), EAssertionFailed);
    EXPECT_THROW(Format("%s", 1), EAssertionFailed);
    // An argument that no pattern uses is refused like a missing one.
    EXPECT_THROW(Format("x", 1), EAssertionFailed);
}
