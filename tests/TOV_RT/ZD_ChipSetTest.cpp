/*
 * Checks when a tileset's per-tile arrays are written, how its accessors treat indexes out of
 * range, and how loading treats an array of the wrong size. Terrains and lower flags cover 162
 * tiles, upper flags 144.
 */
#include "TOV_RT/ZD_ChipSet.h"

#include <gtest/gtest.h>

#include "tests/TOV_RT/RecordFill.h"

TEST(ZD_ChipSet, TileArraysAreStoredOnlyAwayFromTheirResetValues)
{
    TZynChipSetItem chipSet(1);
    EXPECT_EQ(chipSet.GetTerrain(161), 1);
    EXPECT_EQ(chipSet.GetUpperFlags(0), 31);
    EXPECT_EQ(chipSet.GetUpperFlags(1), 15);
    EXPECT_EQ(SaveHex(chipSet), "00");

    // Upper tile 0 is not looked at.
    chipSet.SetUpperFlags(0, 0);
    EXPECT_EQ(SaveHex(chipSet), "00");

    chipSet.SetTerrain(1, 2);
    // One changed entry stores the whole array: 162 entries of two bytes are 324, written as the
    // length 82 44 (2 x 128 + 68).
    std::string terrains = "03 82 44 01 00 02 00";
    for (int i = 2; i < 162; ++i)
        terrains += " 01 00";
    EXPECT_EQ(SaveHex(chipSet), NormalHex(terrains + " 00"));

    TZynChipSetItem flags(1);
    flags.SetLowerFlags(161, 0x1F);
    flags.SetUpperFlags(143, 0x40);
    flags.SetUpperFlags(0, 0);
    const std::string saved = SaveHex(flags);
    // Only the changed arrays appear; the untouched terrains, chunk 3, stay out.
    EXPECT_EQ(ChunkIds(HexToBytes(saved)), (std::vector<int32_t>{4, 5}));
    TZynChipSetItem loaded(1);
    LoadHex(loaded, saved);
    EXPECT_EQ(loaded.GetLowerFlags(161), 0x1F);
    EXPECT_EQ(loaded.GetUpperFlags(143), 0x40);
    EXPECT_EQ(loaded.GetUpperFlags(0), 0);  // stored with the rest
}

TEST(ZD_ChipSet, AccessorsOutsideTheTilesAnswerZeroAndIgnoreWrites)
{
    TZynChipSetItem chipSet(1);
    // 162 and 144 are one past the last tile of their arrays.
    chipSet.SetTerrain(162, 5);
    chipSet.SetLowerFlags(-1, 5);
    chipSet.SetUpperFlags(144, 5);
    EXPECT_EQ(chipSet.GetTerrain(162), 0);
    EXPECT_EQ(chipSet.GetLowerFlags(-1), 0);
    EXPECT_EQ(chipSet.GetUpperFlags(144), 0);
    EXPECT_EQ(SaveHex(chipSet), "00");
}

TEST(ZD_ChipSet, AStoredArrayOfAnotherSizeIsSkipped)
{
    TZynChipSetItem chipSet(1);
    // Two bytes cannot fill 162 entries, so chunk 4 is passed over by its length and chunk 11
    // after it still loads.
    LoadHex(chipSet, "04 02 00 00 0B 01 01 00");
    EXPECT_EQ(chipSet.GetLowerFlags(0), 15);
    EXPECT_EQ(chipSet.WaterSequence, 1);
}

TEST(ZD_ChipSet, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynChipSetItem>(1);
}
