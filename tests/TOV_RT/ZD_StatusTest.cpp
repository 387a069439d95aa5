/*
 * Checks the bytes that state and attribute records save, and which fields they leave out at their
 * defaults. State 1 gets most of the attention, because it resets, saves and loads differently
 * from the states with other ids.
 */
#include "TOV_RT/ZD_Status.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_Attrib.h"
#include "tests/TOV_RT/RecordFill.h"

TEST(ZD_Status, NewStatesStoreTheirBlocks)
{
    TZynStatusItem state(2);
    EXPECT_EQ(SaveHex(state), NormalHex("02 01 00 05 01 00 00"));
    // State 1 resets otherwise: persistent, colour 5, priority 100, no action allowed.
    TZynStatusItem first(1);
    EXPECT_EQ(SaveHex(first), NormalHex("02 01 01 03 01 05 04 01 64 05 01 01 00"));
}

TEST(ZD_Status, TheFirstStateKeepsTheStoredDefaultsOfColourAndPriority)
{
    TZynStatusItem first(1);
    // 6 and 50 are the values other states leave out. State 1 resets to 5 and 100, so without
    // these chunks it could not get them back.
    first.Color = 6;
    first.Priority = 50;
    const std::string saved = SaveHex(first);
    EXPECT_EQ(saved, NormalHex("02 01 01 03 01 06 04 01 32 05 01 01 00"));
    TZynStatusItem loaded(1);
    LoadHex(loaded, saved);
    EXPECT_EQ(loaded.Color, 6);
    EXPECT_EQ(loaded.Priority, 50);
    // Another state leaves them out.
    TZynStatusItem second(2);
    second.Assign(first);
    EXPECT_EQ(SaveHex(second), NormalHex("02 01 01 05 01 01 00"));
}

TEST(ZD_Status, LoadingTheFirstStateDropsTwoOfItsTexts)
{
    const std::string stored = "33 01 \"a\" 34 01 \"b\" 35 01 \"c\" 36 01 \"d\" 37 01 \"e\" 00";
    TZynStatusItem first(1);
    LoadHex(first, stored);
    // Joining the five texts shows in one comparison which were dropped: chunks 53 and 54, "c" and
    // "d".
    EXPECT_EQ(first.Extra51 + first.Extra52 + first.Extra53 + first.Extra54 + first.Extra55, "abe");
    TZynStatusItem other(3);
    LoadHex(other, stored);
    EXPECT_EQ(other.Extra53 + other.Extra54, "cd");
}

TEST(ZD_Status, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynStatusItem>(4);
    ExpectEveryFieldRoundTrips<TZynAttribItem>(1);
}

TEST(ZD_Attrib, ANewAttributeStoresItsTypeOnly)
{
    TZynAttribItem attribute(1);
    EXPECT_EQ(SaveHex(attribute), NormalHex("02 01 00 00"));
    EXPECT_EQ(attribute.RankA, 300);
    EXPECT_EQ(attribute.RankE, 0);
}

TEST(ZD_Attrib, OnlyGetItemIsChecked)
{
    TZynAttrib attributes;
    attributes.Reset(1);
    // GetItem counts from 0, so 1 is already past the single record; FindItem takes an id.
    EXPECT_THROW(attributes.GetItem(1), Exception);
    EXPECT_EQ(attributes.FindItem(2), nullptr);
}
