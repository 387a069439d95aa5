/*
 * Looks up display names by record number against a small database filled by hand. Building the
 * TZynDataBase is what makes the DB tables usable, so the lookup without a database has to run
 * before it. Each group then checks a named record, an unnamed one or a number outside the table.
 */
#include "TOV_RT/RecordNames.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_DataBase.h"

TEST(RecordNames, NamesByIdGiveAQuestionMarkForMissingRecords)
{
    EXPECT_EQ(PlayerName(1), "?");  // no database
    TZynDataBase data;
    DBSwitch->SetCount(6);
    DBSwitch->FindItem(2)->Name = "Porte";
    DBVariable->FindItem(1)->Name = "Compteur";
    DBPlayer->FindItem(1)->Name = "Alex";
    DBItem->SetCount(3);
    DBItem->FindItem(3)->Name = "Potion";
    DBBattle->Commands->FindItem(1)->Name = "Attaque";
    DBCommonEvent->FindItem(1)->Name = "Intro";
    EXPECT_EQ(SwitchName(2), "0002:Porte");
    // Record 6 exists through SetCount but has no name, so the number stands alone; 7 is past the
    // count.
    EXPECT_EQ(SwitchName(6), "0006");
    EXPECT_EQ(SwitchName(7), "?");
    EXPECT_EQ(VariableName(1), "0001:Compteur");
    EXPECT_EQ(PlayerName(1), "Alex");
    EXPECT_EQ(ItemName(3), "Potion");
    EXPECT_EQ(ItemName(4), "?");  // the table's own lookup would raise outside the editor
    EXPECT_EQ(ItemName(0), "?");
    EXPECT_EQ(BattleCMDName(1), "Attaque");
    EXPECT_EQ(BattleCMDName(2), "?");
    EXPECT_EQ(CommonEventName(1), "Intro");
    EXPECT_EQ(SkillName(1), "");
    for (auto name : {&MonGroupName, &StatusName, &AnimationName, &JobName, &GroundName, &ChipSetName})
        EXPECT_EQ(name(2), "?");
}

TEST(RecordNames, ItemDisplayNameByListPosition)
{
    TZynSwitch table;
    table.SetCount(2);
    table.FindItem(2)->Name = "Porte";
    // Positions count from 0 and records from 1. An unnamed record keeps its colon here, unlike
    // SwitchName, and a position past the end gives an empty text instead of "?".
    EXPECT_EQ(ItemDisplayName(table, 0), "0001:");
    EXPECT_EQ(ItemDisplayName(table, 1), "0002:Porte");
    EXPECT_EQ(ItemDisplayName(table, 2), "");
}
