/*
 * Checks the arrays and saved bytes of item and skill records. A test sets counts and entries
 * through the setters, then looks at the getters or at the hex text from SaveHex, in which a chunk
 * is its number, its length and its data, and a single 00 ends the record. Entry ids start at 1.
 * Two globals change the outcome: DBSystem picks the array that SetUsableCount and SetUsable write
 * to, and the editor mode decides whether a bad animation index raises.
 */
#include "TOV_RT/ZD_Item.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Skill.h"
#include "tests/TOV_RT/RecordFill.h"

TEST(ZD_Item, ANewItemStoresItsBlocksArraysAndOneAnimationEntry)
{
    TZynItemItem item(1);
    EXPECT_EQ(SaveHex(item), NormalHex("03 01 00 0F 01 00 1F 01 00 33 01 00 3E 00 40 00 42 00"
                                       " 46 03 01 01 00 49 00 00"));
}

TEST(ZD_Item, StateAndAttributeFlagsLoseTheirTrailingZerosButUsabilityIsKept)
{
    TZynItemItem item(1);
    item.SetConditionCount(4);
    item.SetCondition(2, 1);
    item.SetAttributeCount(2);
    item.SetClassUsableCount(3);
    const std::string saved = SaveHex(item);
    // Four states with only entry 2 set are stored as count 2 and the bytes 00 01. The two
    // attributes are both 0, so no count is stored for them and chunk 42 is empty.
    EXPECT_NE(saved.find(NormalHex("3F 01 02 40 02 00 01 42 00")), std::string::npos) << saved;
    EXPECT_NE(saved.find(NormalHex("48 01 03 49 03 01 01 01")), std::string::npos) << saved;
}

TEST(ZD_Item, UsabilityIsOneOutsideItsArrays)
{
    TZynItemItem item(1);
    for (int32_t id : {0, 1, 9}) {
        EXPECT_EQ(item.GetPlayerUsable(id), 1);
        EXPECT_EQ(item.GetClassUsable(id), 1);
        EXPECT_EQ(item.GetCondition(id), 0);
        EXPECT_EQ(item.GetAttribute(id), 0);
    }
    item.SetUsableCount(2);  // by hero while there is no database
    item.SetUsable(1, 0);
    EXPECT_EQ(item.GetPlayerUsable(1), 0);
    EXPECT_EQ(item.GetPlayerUsable(2), 1);
    item.SetClassUsableCount(1);
    item.SetClassUsable(1, 0);
    item.SetClassUsable(2, 0);  // outside: ignored
    EXPECT_EQ(item.GetClassUsable(1), 0);
    EXPECT_EQ(item.GetClassUsable(2), 1);
}

// A resize that writes no entry takes no permission away: a new entry reads as the missing one.
TEST(ZD_Item, ResizedUsabilityArraysKeepTheirEntriesAndAddUsableOnes)
{
    TZynItemItem item(1);
    item.SetUsableCount(2);
    item.SetUsable(2, 0);
    item.SetUsableCount(4);
    // Id 2 is the second byte. Growing from 2 to 4 keeps its 0 and fills ids 3 and 4 with 1.
    EXPECT_EQ(item.PlayerUsable, std::string("\x01\x00\x01\x01", 4));
    item.SetClassUsableCount(3);
    for (int32_t entry = 1; entry <= 4; ++entry)
        EXPECT_EQ(item.GetClassUsable(entry), 1) << entry;
    item.SetClassUsableCount(1);
    EXPECT_EQ(item.ClassUsable, std::string("\x01", 1));
}

TEST(ZD_Item, TheSystemRecordChoosesWhetherUsabilityGoesByClass)
{
    TZynDataBase database;
    DBSystem->ItemsUsableByClass = 1;
    TZynItemItem item(1);
    item.SetUsableCount(2);
    item.SetUsable(2, 0);
    EXPECT_EQ(item.ClassUsableCount, 2);
    EXPECT_EQ(item.PlayerUsableCount, 0);
    EXPECT_EQ(item.GetClassUsable(1), 1);
    EXPECT_EQ(item.GetClassUsable(2), 0);
    DBSystem->ItemsUsableByClass = 0;
    // Switching the flag moves nothing: the new count goes to the player array and the class array
    // keeps its two entries.
    item.SetUsableCount(1);
    EXPECT_EQ(item.PlayerUsableCount, 1);
    EXPECT_EQ(item.ClassUsableCount, 2);
}

TEST(ZD_Item, ResetClearsEveryField)
{
    TZynItemItem item(1);
    FillEveryField(item);
    item.Reset();
    EXPECT_EQ(item.PreventsCriticals, 0);
    EXPECT_EQ(item.ShownHero, -1);
    EXPECT_EQ(item.Animations->Count(), 1);
    EXPECT_EQ(SaveHex(item), SaveHex(*std::make_unique<TZynItemItem>(1)));
}

TEST(ZD_Item, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynItemItem>(1);
    ExpectEveryFieldRoundTrips<TZynCBADataItem>(1);
    ExpectEveryFieldRoundTrips<TZynSkillItem>(1);
}

TEST(ZD_Item, TheAnimationEntriesRaiseOutsideTheEditorOnly)
{
    TZynItemItem item(1);
    EXPECT_THROW(
        {
            try {
                item.Animations->GetItem(1);
            } catch (const Exception& error) {
                // The inner catch checks the message, then rethrows so that EXPECT_THROW still
                // sees the exception.
                EXPECT_STREQ(error.what(), "Les données d'animation du BattleChar sont invalides.");
                throw;
            }
        },
        Exception);
    SetInsideEditor(true);
    EXPECT_EQ(item.Animations->GetItem(1), nullptr);
}

TEST(ZD_Skill, ANewSkillStoresItsBlocksSoundArraysAndOneAnimationEntry)
{
    TZynSkillItem skill(1);
    // Chunk 10 holds 8 bytes: 01, the text length 05, the five characters of (OFF) and a closing
    // 00.
    EXPECT_EQ(SaveHex(skill), NormalHex("08 01 00 0C 01 00 10 08 01 05 \"(OFF)\" 00 2A 00 2C 00"
                                        " 32 03 01 01 00 00"));
    skill.SetConditionCount(3);
    skill.SetCondition(1, 1);
    skill.SetAttributeCount(1);
    const std::string saved = SaveHex(skill);
    EXPECT_NE(saved.find(NormalHex("29 01 01 2A 01 01 2C 00")), std::string::npos) << saved;
}
