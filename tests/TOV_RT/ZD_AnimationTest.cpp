#include "TOV_RT/ZD_Animation.h"

#include <gtest/gtest.h>

#include "tests/TOV_RT/RecordFill.h"

namespace {

// The stored frames of a new animation: 20 frames, each an empty cell list.
std::string NewFrames()
{
    std::string frames = "0C 65 14";
    for (int id = 1; id <= 20; ++id)
        frames += " " + HexBytes(std::string(1, static_cast<char>(id))) + " 01 01 00 00";
    return frames;
}

std::string SaveList(TZynAnimation& list)
{
    TMemoryStream stream;
    list.SaveToStream(stream);
    return stream.Bytes();
}

void LoadList(TZynAnimation& list, const std::string& bytes)
{
    TMemoryStream stream(bytes);
    list.LoadFromStream(stream);
    EXPECT_TRUE(stream.AtEnd());
}

// A list of Count animations named "A1", "A2"... as a file holds them.
std::string StoredList(int32_t count)
{
    TZynAnimation list;
    list.Reset(count);
    for (int32_t i = 0; i < count; ++i)
        list.GetItem(i)->Name = "A" + std::to_string(i + 1);
    return SaveList(list);
}

}  // namespace

TEST(ZD_Animation, ANewAnimationStoresItsBlocksAndTwentyEmptyFrames)
{
    TZynAnimationItem animation(1);
    EXPECT_EQ(animation.GetFrameCount(), 20);
    EXPECT_EQ(SaveHex(animation), NormalHex("06 01 00 09 01 00 0A 01 02 " + NewFrames() + " 00"));
    animation.SetFrameCount(3);
    EXPECT_EQ(animation.GetFrameCount(), 3);
}

TEST(ZD_Animation, EveryFieldRoundTrips)
{
    ExpectEveryFieldRoundTrips<TZynAnimationItem>(1);
    ExpectEveryFieldRoundTrips<TZynAnimationTimingItem>(1);
    ExpectEveryFieldRoundTrips<TZynAnimationCellItem>(1);
}

TEST(ZD_Animation, LoadingKeepsTheStoredBytesAndSavingWritesThem)
{
    // Chunk 40 is described by no field: the stored bytes keep it as long as nothing changes.
    const std::string stored = HexToBytes("01 01 \"X\" 28 01 07 00");
    TZynAnimationItem animation(1);
    TMemoryStream in(stored);
    animation.LoadFromStream(in);
    EXPECT_FALSE(animation.Modified);
    EXPECT_EQ(animation.Name, "X");
    EXPECT_EQ(animation.Stored, stored);
    EXPECT_EQ(SaveBytes(animation), stored);
    // Once changed, the record is encoded afresh.
    animation.Modified = true;
    TZynAnimationItem expected(1);
    expected.Name = "X";
    EXPECT_EQ(SaveBytes(animation), SaveBytes(expected));
    EXPECT_FALSE(animation.Modified);
}

TEST(ZD_Animation, AnUnmodifiedAnimationIsNotDecodedAgain)
{
    const std::string file = StoredList(2);
    TZynAnimation list;
    LoadList(list, file);
    TZynAnimationItem* first = list.GetItem(0);
    TZynAnimationItem* second = list.GetItem(1);
    // A change that did not mark the record survives the reload: it was skipped.
    first->Name = "kept";
    second->Name = "dropped";
    second->Modified = true;
    LoadList(list, file);
    EXPECT_EQ(list.GetItem(0), first);
    EXPECT_EQ(first->Name, "kept");
    EXPECT_EQ(second->Name, "A2");
    EXPECT_FALSE(second->Modified);
}

TEST(ZD_Animation, StoredBytesThatDifferFromTheStreamAreDecoded)
{
    TZynAnimation list;
    LoadList(list, StoredList(1));
    TZynAnimation other;
    other.Reset(1);
    other.GetItem(0)->Name = "B";
    LoadList(list, SaveList(other));
    EXPECT_EQ(list.GetItem(0)->Name, "B");
}

TEST(ZD_Animation, TheListDropsRecordsBeyondTheStoredCount)
{
    TZynAnimation list;
    LoadList(list, StoredList(4));
    TZynAnimationItem* first = list.GetItem(0);
    LoadList(list, StoredList(2));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0), first);
    EXPECT_EQ(list.GetItem(1)->Name, "A2");
    // Ids that do not run 1..Count still leave.
    list.GetOrCreate(9);
    LoadList(list, HexToBytes("00"));
    EXPECT_EQ(list.Count(), 0);
}

TEST(ZD_Animation, RecordsWhoseIdsTheStreamDoesNotNameLeave)
{
    // A list of the given ids, each record with no chunk but its end.
    auto stored = [](std::initializer_list<int32_t> ids) {
        std::string bytes(1, static_cast<char>(ids.size()));
        for (const int32_t id : ids)
            bytes += std::string{static_cast<char>(id), '\0'};
        return bytes;
    };
    const struct {
        std::initializer_list<int32_t> Held;
        std::initializer_list<int32_t> Stored;
        std::vector<int32_t> Loaded;
    } cases[] = {
        {{1}, {0}, {0}},
        {{1, 2, 3}, {2, 3}, {2, 3}},
        {{1, 2, 3}, {3, 1}, {1, 3}},
        {{1, 2}, {2, 2}, {2}},
        {{}, {4, 2}, {2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HexBytes(stored(c.Stored)));
        TZynAnimation list;
        for (const int32_t id : c.Held)
            list.GetOrCreate(id);
        LoadList(list, stored(c.Stored));
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < list.Count(); ++i)
            ids.push_back(list.GetItem(i)->Id);
        EXPECT_EQ(ids, c.Loaded);
        // As a cleared list loads it.
        TZynAnimation fresh;
        LoadList(fresh, stored(c.Stored));
        EXPECT_EQ(SaveList(list), SaveList(fresh));
    }
}

TEST(ZD_Animation, ACorruptListIsEmptied)
{
    TZynAnimation list;
    LoadList(list, StoredList(3));
    std::string file = StoredList(3);
    file.resize(file.size() - 5);
    TMemoryStream stream(file);
    EXPECT_THROW(list.LoadFromStream(stream), EReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ZD_Animation, TheClipboardMarksRecordsModified)
{
    TZynAnimation list;
    LoadList(list, StoredList(2));
    list.CopyToClipboard(582, 0, 1);
    EXPECT_TRUE(list.GetItem(0)->Modified);
    list.GetItem(1)->Modified = false;
    EXPECT_EQ(list.PasteFromClipboard(582, 1), 1);
    EXPECT_TRUE(list.GetItem(1)->Modified);
    EXPECT_EQ(list.GetItem(1)->Name, "A1");
    EXPECT_EQ(SaveBytes(*list.GetItem(1)), SaveBytes(*list.GetItem(0)));
}
