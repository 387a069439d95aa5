/*
 * Pins down the exact bytes that hero, class and battle animation records save, and what their
 * accessors answer inside and outside their ranges. The expected text is built as hex: a chunk is
 * its id, its length and its data, and a lone 00 ends the record. Ids and lengths take seven bits
 * per byte, with the high bit set on every byte but the last. Because whole records are compared,
 * the order of the chunks matters as much as their values.
 */
#include "TOV_RT/ZD_Player.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_Job.h"
#include "tests/TOV_RT/RecordFill.h"

namespace {

// The parameter curves of a new hero or class: 99 levels of max HP 1, of max MP 0, then 1 for
// attack, defence, intelligence and agility.
std::string NewCurves()
{
    // Two bytes per level, low byte first, one curve after another: 6 x 99 x 2 = 1188, which the
    // length 89 24 spells as 9 x 128 + 36.
    std::string curves;
    for (int kind = 0; kind < 6; ++kind)
        for (int level = 1; level <= 99; ++level)
            curves += kind == 1 ? " 00 00" : " 01 00";
    return "1F 89 24" + curves;  // chunk 31, 1188 bytes
}

std::string Repeat(const char* hex, int times)
{
    // Each copy brings its own leading space, so the result can directly follow a hex pair.
    std::string text;
    for (int i = 0; i < times; ++i)
        text += std::string(" ") + hex;
    return text;
}

}  // namespace

TEST(ZD_Player, ANewHeroStoresItsBlocksAndListsOnly)
{
    TZynPlayerItem hero(1);
    EXPECT_EQ(SaveHex(hero), NormalHex(NewCurves() + " 33 0A" + Repeat("00", 10)  // equipment
                                       + " 3F 01 00"                            // no skills
                                       + " 48 00 4A 00"                         // no ranks
                                       + " 50 1C" + Repeat("FF", 28)            // commands -1
                                       + " 00"));
}

TEST(ZD_Player, ANewClassKeepsItsSeventhCommandSlot)
{
    TZynJobItem job(1);
    // Seven four-byte slots fill the 28 bytes, but a new class has -1 in the first six only; the
    // seventh is 0.
    const std::string commands = " 50 1C" + Repeat("FF", 24) + Repeat("00", 4);
    EXPECT_EQ(SaveHex(job), NormalHex(NewCurves() + " 3F 01 00 48 00 4A 00" + commands + " 00"));
    // Written straight into the bytes as a marker: Reset must put slot 0 back to -1 and leave this
    // 7 alone.
    SetInt32LE(&job.BattleCommands[24], 7);
    job.SetBattleCommand(0, 3);
    job.Reset();
    EXPECT_EQ(job.GetBattleCommand(0), -1);
    EXPECT_EQ(GetInt32LE(&job.BattleCommands[24]), 7);
}

TEST(ZD_Player, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynPlayerItem>(1);
    ExpectEveryFieldRoundTrips<TZynJobItem>(1);
    ExpectEveryFieldRoundTrips<TZynAnimation2Item>(1);
}

TEST(ZD_Player, AccessorsAnswerTheirDefaultsOutsideTheirBounds)
{
    TZynPlayerItem hero(1);
    EXPECT_EQ(hero.GetParameter(0, 1), 1);
    EXPECT_EQ(hero.GetParameter(1, 99), 0);
    EXPECT_EQ(hero.GetParameter(6, 1), 0);
    EXPECT_EQ(hero.GetParameter(0, 100), 0);
    EXPECT_EQ(hero.GetParameter(-1, 1), 0);
    // Only the low 16 bits are kept. Curve 5, level 99 starts at byte (5 x 99 + 98) x 2 = 1186,
    // which holds the low byte 0x45.
    hero.SetParameter(5, 99, 0x12345);
    EXPECT_EQ(hero.GetParameter(5, 99), 0x2345);
    EXPECT_EQ(hero.Parameters[1186], 0x45);

    // Conditions count from 1, and one without a stored rank reads as 2.
    EXPECT_EQ(hero.GetCondition(0), 2);
    EXPECT_EQ(hero.GetCondition(1), 2);
    hero.SetConditionCount(2);
    hero.SetCondition(2, 4);
    hero.SetCondition(3, 0);  // outside: ignored
    EXPECT_EQ(hero.GetCondition(1), 2);
    EXPECT_EQ(hero.GetCondition(2), 4);
    EXPECT_EQ(hero.ConditionCount, 2);
    EXPECT_EQ(hero.GetAttribute(5), 2);

    EXPECT_EQ(hero.GetBattleCommand(6), -1);
    // The block has room for a slot 6, yet the accessors stop at 5, so this write must leave bytes
    // 24 to 27 at -1.
    hero.SetBattleCommand(6, 9);
    EXPECT_EQ(GetInt32LE(&hero.BattleCommands[24]), -1);
    hero.SetBattleCommand(5, 9);
    EXPECT_EQ(hero.GetBattleCommand(5), 9);

    EXPECT_EQ(hero.GetEquipment(5), 0);
    hero.SetEquipment(4, 0x10003);
    EXPECT_EQ(hero.GetEquipment(4), 3);
    hero.SetEquipment(5, 1);
    EXPECT_EQ(hero.GetEquipment(0), 0);
}

TEST(ZD_Player, RanksLoseTheirTrailingDefaultsWhenSaved)
{
    TZynPlayerItem hero(1);
    hero.SetConditionCount(4);
    hero.SetCondition(2, 3);
    // The condition ranks are now 2 3 2 2 and the attribute ranks 2 2 2. Saving cuts the 2s at the
    // end, leaving 2 3 and nothing, and shortens the counts in the record itself, not just in the
    // bytes.
    hero.SetAttributeCount(3);
    const std::string saved = SaveHex(hero);
    EXPECT_NE(saved.find(NormalHex("47 01 02 48 02 02 03 4A 00")), std::string::npos) << saved;
    EXPECT_EQ(hero.ConditionCount, 2);
    EXPECT_EQ(hero.AttributeCount, 0);
}

TEST(ZD_Animation2, ANewAnimationHoldsItsPosesAndWeapons)
{
    TZynAnimation2Item animation(1);
    ASSERT_EQ(animation.Poses->Count(), 32);
    ASSERT_EQ(animation.Weapons->Count(), 32);
    EXPECT_EQ(animation.Poses->GetItem(0)->Name, "Inactif");
    EXPECT_EQ(animation.Poses->GetItem(3)->Name, "Utilisant une compétence");
    EXPECT_EQ(animation.Poses->GetItem(11)->Name, "Utilisant un objet");
    EXPECT_EQ(animation.Poses->GetItem(12)->Name, "");
    EXPECT_EQ(animation.Poses->GetItem(31)->Id, 32);
    EXPECT_EQ(animation.Weapons->GetItem(0)->Name, "");

    // Every pose and weapon at its defaults: only the first twelve poses store a field, their
    // name, in the code page.
    const char* const namedPoses[] = {
        "01 07 \"Inactif\" 00",
        "01 0B \"Main droite\" 00",
        "01 0B \"Main gauche\" 00",
        "01 18 \"Utilisant une comp\" E9 \"tence\" 00",
        "01 04 \"Mort\" 00",
        "01 06 \"Bless\" E9 00",
        "01 0E \"Mauvais statut\" 00",
        "01 0A \"En d\" E9 \"fense\" 00",
        "01 11 \"Marchant \" E0 \" gauche\" 00",
        "01 11 \"Marchant \" E0 \" droite\" 00",
        "01 0A \"Victorieux\" 00",
        "01 12 \"Utilisant un objet\" 00",
    };
    // The count takes 1 byte, the ids 32, the twenty nameless poses 1 each, and the twelve named
    // ones 3 each plus 149 bytes of text: 238.
    std::string poses = "0A 81 6E 20";  // 238 bytes: 32 records
    std::string weapons = "0B 41 20";   // 65 bytes: 32 records
    for (int id = 1; id <= 32; ++id) {
        const std::string idHex = HexBytes(std::string(1, static_cast<char>(id)));
        poses += " " + idHex + " " + (id <= 12 ? namedPoses[id - 1] : "00");
        weapons += " " + idHex + " 00";
    }
    EXPECT_EQ(SaveHex(animation), NormalHex(poses + " " + weapons + " 00"));
}

TEST(ZD_Animation2, CheckedLookupsRaiseOnlyOutsideTheEditor)
{
    TZynAnimation2Item animation(1);
    TZynAnimation2 list;
    const struct {
        std::function<void()> Lookup;
        const char* Message;
    } cases[] = {
        {[&] { animation.Poses->GetItem(32); }, "Invalid battle my assignment."},
        {[&] { animation.Weapons->GetItem(40); }, "Invalid CBAWeapon assignment."},
        {[&] { list.GetItem(0); }, "Event script referenced a battle animation that does not exist."},
        {[&] { list.FindItem(3); }, "Event script referenced a battle animation that does not exist."},
    };
    for (const auto& c : cases) {
        SetInsideEditor(false);
        try {
            c.Lookup();
            ADD_FAILURE() << c.Message;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
        // The last pass leaves the editor flag on, which the null answer checked after the loop
        // relies on.
        SetInsideEditor(true);
        EXPECT_NO_THROW(c.Lookup());
    }
    EXPECT_EQ(animation.Poses->GetItem(32), nullptr);
}
