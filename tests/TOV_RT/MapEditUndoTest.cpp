/*
 * Tests the undo ring of the map editor through its effect on a map's layers. The fixture gives
 * each test a reset map and a ring sized to it; a test then pushes snapshots, paints over the map
 * and undoes, reading chips back to see which snapshot returned.
 */
#include "TOV_RT/MapEditUndo.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_Map.h"

namespace {

// A map of Width x Height whose lower layer holds Value everywhere.
void Paint(TZynMap& map, int32_t value)
{
    for (int32_t y = 0; y < map.Height; ++y)
        for (int32_t x = 0; x < map.Width; ++x)
            map.LowerLayer->SetChip(x, y, value);
}

}  // namespace

class UndoRing : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.Reset();
        undo.SetSize(map.Width, map.Height);
    }

    TZynMap map{1};
    TZynMapEditUndoManager undo;
};

TEST_F(UndoRing, KeepsTheLastThreeSnapshots)
{
    // Four pushes go into three slots, so 5001 is lost and the undos give 5004, 5003 and 5002.
    for (int32_t step = 1; step <= 4; ++step) {
        Paint(map, 5000 + step);
        undo.Push(map);
    }
    Paint(map, 5010);
    for (int32_t expected : {5004, 5003, 5002}) {
        undo.Undo(map);
        EXPECT_EQ(map.LowerLayer->GetChip(0, 0), expected);
    }
    EXPECT_EQ(undo.Count, 0);
    // An undo on an empty ring must leave the map alone, so 5002 stays.
    undo.Undo(map);
    EXPECT_EQ(map.LowerLayer->GetChip(0, 0), 5002);
}

TEST_F(UndoRing, PushLayersStoresTheGivenCopies)
{
    TZynMapLayer before;
    before.CopyFrom(*map.LowerLayer);
    before.SetChip(4, 4, 5099);
    TZynMapLayer upper;
    upper.CopyFrom(*map.UpperLayer);
    undo.PushLayers(map, before, upper);
    Paint(map, 5001);
    undo.Undo(map);
    EXPECT_EQ(map.LowerLayer->GetChip(4, 4), 5099);
    EXPECT_EQ(map.LowerLayer->GetChip(0, 0), 0);
}

TEST_F(UndoRing, ASnapshotOfAnotherSizeEmptiesTheRing)
{
    undo.Push(map);
    undo.Push(map);
    // The map grew without the ring being sized again: nothing is written into it.
    map.SetWidth(30);
    Paint(map, 5005);
    // Both snapshots have the old width, so this undo drops them and leaves the painted 5005 in
    // place.
    undo.Undo(map);
    EXPECT_EQ(undo.Count, 0);
    EXPECT_EQ(map.LowerLayer->GetChip(25, 0), 5005);
    // A push at the new size starts a fresh ring.
    undo.Push(map);
    Paint(map, 5006);
    undo.Undo(map);
    EXPECT_EQ(map.LowerLayer->GetChip(25, 0), 5005);
    EXPECT_EQ(undo.Count, 0);
}

TEST_F(UndoRing, KeepsTheMapsWrapping)
{
    undo.Push(map);
    map.SetRepeatType(3);
    undo.Undo(map);
    EXPECT_TRUE(map.LowerLayer->HorzWrap);
    EXPECT_TRUE(map.UpperLayer->VertWrap);
}
