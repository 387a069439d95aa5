/*
 * Checks what a new monster stores and which ranks it reports for states and attributes that were
 * never set, then round-trips its fields.
 */
#include "TOV_RT/ZD_Monster.h"

#include <gtest/gtest.h>

#include "tests/TOV_RT/RecordFill.h"

TEST(ZD_Monster, ANewEnemyStoresItsRankBlocksAndOneAction)
{
    TZynMonsterItem monster(1);
    EXPECT_EQ(SaveHex(monster),
              NormalHex("20 00 22 00 2A 0C 01 01 01 01 00 02 01 00 05 01 00 00 00"));
}

TEST(ZD_Monster, RanksDefaultToBForStatesAndCForAttributes)
{
    TZynMonsterItem monster(1);
    EXPECT_EQ(monster.GetCondition(1), 1);
    EXPECT_EQ(monster.GetAttribute(1), 2);
    monster.SetConditionCount(4);
    monster.SetCondition(3, 3);
    monster.SetAttributeCount(2);
    EXPECT_EQ(monster.GetCondition(4), 1);
    EXPECT_EQ(monster.GetAttribute(2), 2);
    // Four state ranks are held but three are stored, 01 01 03, because the tail at its default is
    // left off. The attribute ranks are all defaults, so their block 22 is empty.
    EXPECT_EQ(SaveHex(monster).substr(0, NormalHex("1F 01 03 20 03 01 01 03 22 00").size()),
              NormalHex("1F 01 03 20 03 01 01 03 22 00"));
}

TEST(ZD_Monster, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynMonsterItem>(1);
}
