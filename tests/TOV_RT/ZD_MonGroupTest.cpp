/*
 * Checks the stored bytes and the defaults of monster groups, their battle event pages and
 * triggers, and common events. Exact byte strings pin down what a new record writes, and changed
 * records are saved and loaded again to compare the result. A script ends with an empty closing
 * line, which counts as a line and takes four zero bytes.
 */
#include "TOV_RT/ZD_MonGroup.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_CommonEvent.h"
#include "tests/TOV_RT/RecordFill.h"

TEST(ZD_MonGroup, ANewGroupStoresNoMembersNoTerrainsAndOnePage)
{
    // The page list is chunk 0B with size 13 hex, nineteen bytes: count and id (2), the trigger
    // chunk (7), the script size 04 (3), the script of four zeros (6) and the page's closing 00.
    // One more 00 closes the group.
    TZynMonGroupItem group(1);
    // The page: its trigger (flags 00 00), the size of its block and the closing line.
    EXPECT_EQ(SaveHex(group), NormalHex("02 01 00 05 00 0B 13 01 01 02 05 01 02 00 00 00 0B 01 04"
                                        " 0C 04 00 00 00 00 00 00"));
}

TEST(ZD_MonGroup, ATriggerWithoutFlagsStoresItsFlagBlockOnly)
{
    TZynBattleEventTrigger trigger;
    EXPECT_EQ(SaveHex(trigger), NormalHex("01 02 00 00 00"));
    // The two flags fall into different bytes of the block, 01 and 02, and the block keeps its
    // size of two.
    trigger.SetFlags(TZynBattleEventTrigger::kCommand | TZynBattleEventTrigger::kSwitch1);
    EXPECT_EQ(SaveHex(trigger), NormalHex("01 02 01 02 00"));
}

TEST(ZD_MonGroup, TerrainFlagsAreOneUntilSetAndStoredWhole)
{
    TZynMonGroupItem group(1);
    // No count has been set yet, so each terrain number, even 0, reads as 1.
    for (int32_t terrain : {0, 1, 5})
        EXPECT_EQ(group.GetTerrain(terrain), 1);
    group.SetTerrainCount(3);
    group.SetTerrain(2, 0);
    group.SetTerrain(4, 0);  // outside: ignored
    EXPECT_EQ(group.GetTerrain(2), 0);
    EXPECT_EQ(group.GetTerrain(3), 1);
    EXPECT_EQ(group.GetTerrain(4), 1);
    const std::string saved = SaveHex(group);
    // Chunk 04 gives the count 3 and chunk 05 the three flags 01 00 01. Terrains count from 1, so
    // the 00 in the middle is terrain 2.
    EXPECT_NE(saved.find(NormalHex("04 01 03 05 03 01 00 01")), std::string::npos) << saved;
    // Shrinking to one terrain drops the 0 of terrain 2; growing again brings it back as 1, not
    // with its old value.
    group.SetTerrainCount(1);
    group.SetTerrainCount(2);
    EXPECT_EQ(group.GetTerrain(2), 1);
}

TEST(ZD_MonGroup, PagesKeepTheirScripts)
{
    TZynMonGroupItem group(1);
    TZynEventScriptLine line;
    line.Code = 10110;
    line.Text = "Aïe";
    line.SetParamCount(1);
    line.SetParam(0, 7);
    TZynBattleEventPageItem* page = group.Pages->GetItem(0);
    // A new page already holds the closing line, so it is cleared first and added again after the
    // command. That is why the loaded script has two lines.
    page->Commands.Clear();
    page->Commands.Add(line);
    page->Commands.Add(TZynEventScriptLine());
    const std::string saved = SaveHex(group);
    // The other id does no harm: a record's bytes don't contain its id, so both save alike.
    TZynMonGroupItem loaded(2);
    LoadHex(loaded, saved);
    const TZynEventScriptList& commands = loaded.Pages->GetItem(0)->Commands;
    ASSERT_EQ(commands.Count(), 2);
    EXPECT_EQ(commands.GetLine(0)->Code, 10110);
    EXPECT_EQ(commands.GetLine(0)->Text, "Aïe");
    EXPECT_EQ(commands.GetLine(0)->GetParam(0), 7);
    EXPECT_EQ(SaveHex(loaded), saved);
}

TEST(ZD_MonGroup, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynMonGroupItem>(1);
    ExpectEveryFieldRoundTrips<TZynBattleEventPageItem>(1);
}

TEST(ZD_CommonEvent, ANewCommonEventIsCalledAndHoldsTheClosingLine)
{
    TZynCommonEventItem event(3);
    // Chunk 0B is Start with its default 5, chunk 15 the size of the script, 4 bytes, and chunk 16
    // the closing line.
    EXPECT_EQ(SaveHex(event), NormalHex("0B 01 05 15 01 04 16 04 00 00 00 00 00"));
    // The id is padded to four digits, and the colon appears only when there is a name.
    EXPECT_EQ(event.GetDisplayName(), "0003");
    event.Name = "Porte";
    EXPECT_EQ(event.GetDisplayName(), "0003:Porte");
    // Each field is moved off its default first, so that Reset has something to restore.
    event.Start = 4;
    event.NeedsSwitch = 1;
    event.SwitchId = 9;
    event.Reset();
    EXPECT_EQ(event.Start, 5);
    EXPECT_EQ(event.NeedsSwitch, 0);
    EXPECT_EQ(event.SwitchId, 1);
    EXPECT_EQ(event.Name, "");
}

TEST(ZD_CommonEvent, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynCommonEventItem>(1);
}
