/*
 * Checks the bytes stored for a battle record and a terrain, and the screen positions the battle
 * record computes for party and enemies. Position calls take layout, mode, terrain id, count and
 * index, and the X calls add a row offset. Terrain id 0 works on a lone battle record, while the
 * test with other ids needs a live TZynDataBase, whose terrain table supplies the line.
 */
#include "TOV_RT/ZD_Battle.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"
#include "tests/TOV_RT/RecordFill.h"

TEST(ZD_Battle, ANewBattleRecordStoresOneCommandWithItsEmptyName)
{
    TZynBattle battle;
    // Chunk 10 holds 5 bytes: one command, id 1, chunk 1 of length 0 for the name, and the
    // command's end. The last 00 ends the record.
    EXPECT_EQ(SaveHex(battle), NormalHex("0A 05 01 01 01 00 00 00"));
}

TEST(ZD_Battle, TheDeathActionIsStoredTwice)
{
    TZynBattle battle;
    battle.DeathAction = 1;
    EXPECT_EQ(SaveHex(battle), NormalHex("04 01 01 0A 05 01 01 01 00 00 0F 01 01 00"));
    // Either chunk alone, 4 or 15, restores the value.
    for (const char* stored : {"04 01 01 0A 05 01 01 01 00 00 00", "0F 01 01 00"}) {
        TZynBattle loaded;
        LoadHex(loaded, stored);
        EXPECT_EQ(loaded.DeathAction, 1) << stored;
    }
}

TEST(ZD_Battle, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynBattle>();
    ExpectEveryFieldRoundTrips<TZynGroundItem>(1);
}

TEST(ZD_Ground, ANewTerrainStoresItsDrawingBlockAndSound)
{
    TZynGroundItem ground(1);
    EXPECT_EQ(SaveHex(ground), NormalHex("0B 01 00 0F 08 01 05 \"(OFF)\" 00 00"));
    EXPECT_EQ(ground.LayoutDepth, 16000);
}

TEST(ZD_BattleLayout, TheDefaultLinePlacesThePartyOnTheRight)
{
    TZynBattle battle;
    // A lone member stands halfway along the line: 320 - (8 + 24), 8 being half the depth of 16,
    // and 112 + Trunc(45.8 x 0.5) = 134.
    EXPECT_EQ(battle.GetPlayerX(0, 1, 0, 1, 0, 0), 288);
    EXPECT_EQ(battle.GetPlayerY(0, 1, 0, 1, 0), 134);
    const int32_t expected[] = {280, 286, 291, 296};
    for (int32_t index = 0; index < 4; ++index)
        EXPECT_EQ(battle.GetPlayerX(0, 1, 0, 4, index, 0), expected[index]) << index;
    // The front row shifts the party by its offset.
    EXPECT_EQ(battle.GetPlayerX(0, 1, 0, 1, 0, 24), 264);
}

TEST(ZD_BattleLayout, EveryLayoutFollowsItsFormula)
{
    TZynBattle battle;
    // Eight combatants, index 5: X 0.66 (D = Trunc(16 x 0.34) = 5), Y 0.42, Z 0.66, column 16,
    // S1 1, S2 -1; V(f) = Trunc(sin(0.392) x 120 x f).
    const struct {
        int32_t Layout;
        int32_t PlayerX, PlayerY, MonsterX, MonsterY;
    } cases[] = {
        {0, 320 - (3 + 5 + 24), 112 + 30, 5 + 16 + 3, 112 + 19},
        {2, 5 + 48 - 3, 112 + 30, 320 - (5 + 16 + 3), 112 + 19},
        {3, 5 + 24 + 3, 112 + 30, 1 * 16 + 160, 112 + 19},
        {4, 172 - 3, 112 + 30, 5 + 16 + 3, 112 + 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Layout);
        // The offset of 3 shows each layout's sign: layout 3 adds it for the party and leaves it
        // out for the enemies.
        EXPECT_EQ(battle.GetPlayerX(c.Layout, 1, 0, 8, 5, 3), c.PlayerX);
        EXPECT_EQ(battle.GetPlayerY(c.Layout, 1, 0, 8, 5), c.PlayerY);
        EXPECT_EQ(battle.GetMonsterX(c.Layout, 1, 0, 8, 5, 3), c.MonsterX);
        EXPECT_EQ(battle.GetMonsterY(c.Layout, 1, 0, 8, 5), c.MonsterY);
    }
    // Mode 2 has a line of its own: top 132, slope 196, depth 24000.
    EXPECT_EQ(battle.GetPlayerX(0, 2, 0, 1, 0, 0), 320 - (12 + 24));
    EXPECT_EQ(battle.GetPlayerY(0, 2, 0, 1, 0), 132 + 11);
}

TEST(ZD_BattleLayout, CountsAndIndexesOutsideTheTablesAreClamped)
{
    TZynBattle battle;
    // A count of 0 reads as 1 and 12 as 8; index 7 of 3 reads as the last, 2, and -1 as 0.
    EXPECT_EQ(battle.GetPlayerX(0, 1, 0, 0, 0, 0), battle.GetPlayerX(0, 1, 0, 1, 0, 0));
    EXPECT_EQ(battle.GetMonsterY(0, 1, 0, 12, 3), battle.GetMonsterY(0, 1, 0, 8, 3));
    EXPECT_EQ(battle.GetMonsterX(0, 1, 0, 3, 7, 0), battle.GetMonsterX(0, 1, 0, 3, 2, 0));
    EXPECT_EQ(battle.GetPlayerY(0, 1, 0, 3, -1), battle.GetPlayerY(0, 1, 0, 3, 0));
}

TEST(ZD_BattleLayout, ATerrainGivesItsOwnLine)
{
    TZynDataBase database;
    TZynGroundItem* ground = DBGround->GetOrCreate(2);
    ground->LayoutTop = 100;
    ground->LayoutSlope = 0;
    ground->LayoutDepth = 10000;
    EXPECT_EQ(DBBattle->GetPlayerX(0, 1, 2, 2, 0, 0), 320 - (10 + 24));
    EXPECT_EQ(DBBattle->GetPlayerY(0, 1, 2, 2, 1), 100);
    // In layout 4 the enemies take the Z fractions only with a terrain.
    ground->LayoutSlope = 392;
    // With the terrain the middle enemy of three takes 0.5, Trunc(45.8 x 0.5) = 22; without it the
    // fraction is 1, giving 45.
    EXPECT_EQ(DBBattle->GetMonsterY(4, 1, 2, 3, 1), 100 + 22);
    EXPECT_EQ(DBBattle->GetMonsterY(4, 1, 0, 3, 1), 112 + 45);
    // Terrain 3 does not exist: the lookup raises outside the editor, and inside it the default
    // line is used.
    EXPECT_THROW(DBBattle->GetPlayerX(0, 1, 3, 1, 0, 0), Exception);
    SetInsideEditor(true);
    EXPECT_EQ(DBBattle->GetPlayerX(0, 1, 3, 1, 0, 0), 288);
}
