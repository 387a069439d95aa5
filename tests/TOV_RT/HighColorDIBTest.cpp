/*
 * Checks the 16-bit pixel surface: its row layout, its bounds checks, and that a failed or empty
 * size leaves no rows to read.
 */
#include "TOV_RT/HighColorDIB.h"

#include <gtest/gtest.h>

TEST(HighColorDIB, RowsAreCheckedAndCountedFromTheTop)
{
    THighColorDIB dib;
    EXPECT_THROW(dib.GetScanLine(0), EInvalidGraphicOperation);
    dib.SetSize(3, 4);
    // Three pixels take 6 bytes, padded to 8, so row 3 starts at 3 * 8 = 24.
    EXPECT_EQ(dib.Stride(), 8);
    EXPECT_EQ(dib.GetScanLine(0), reinterpret_cast<uint16_t*>(dib.GetBits()));
    EXPECT_EQ(dib.GetScanLine(3), reinterpret_cast<uint16_t*>(dib.GetBits() + 24));
    for (int32_t row : {-1, 4}) {
        try {
            dib.GetScanLine(row);
            ADD_FAILURE() << row;
        } catch (const EInvalidGraphicOperation& e) {
            EXPECT_STREQ(e.what(), "Subscript out of range.");
        }
    }

    dib.GetScanLine(2)[1] = 0x1234;
    dib.SetSize(3, 4);  // unchanged size: pixels kept
    EXPECT_EQ(dib.GetScanLine(2)[1], 0x1234);
    dib.Clear();
    EXPECT_EQ(dib.GetScanLine(2)[1], 0);
    // A width of zero leaves no surface, so even row 0 raises.
    dib.SetSize(0, 4);
    EXPECT_THROW(dib.GetScanLine(0), EInvalidGraphicOperation);
}

TEST(HighColorDIB, SurfaceThatCannotBeMadeRaisesAndLeavesItEmpty)
{
    THighColorDIB dib;
    dib.SetSize(2, 2);
    // The second size asks for 140000 * 70000 = 9800000000 bytes, more than 32 bits can count.
    for (auto size : {std::pair{-1, 5}, std::pair{70000, 70000}}) {
        try {
            dib.SetSize(size.first, size.second);
            ADD_FAILURE();
        } catch (const EOutOfResources& e) {
            EXPECT_STREQ(e.what(), "Operation could not be completed due to low system resources.");
        }
        // The earlier 2 by 2 surface must not survive the failure.
        EXPECT_EQ(dib.Height(), 0);
        EXPECT_THROW(dib.GetScanLine(0), EInvalidGraphicOperation);
    }
}
