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

namespace {

void LoadCells(TZynAnimationCell& cells, const std::string& hex)
{
    TMemoryStream stream(HexToBytes(hex));
    cells.LoadFromStream(stream);
    EXPECT_TRUE(stream.AtEnd()) << hex;
}

std::string CellIds(const TZynAnimationCell& cells)
{
    std::string ids;
    for (int32_t i = 0; i < cells.Count(); ++i)
        ids += (ids.empty() ? "" : " ") + std::to_string(cells.GetItem(i)->Id);
    return ids;
}

}  // namespace

TEST(ZD_Animation, CellsLoadAndSaveAsAListOfRecords)
{
    const struct {
        const char* Stored;
        const char* Saved;
    } cases[] = {
        {"00", "00"},
        // Cell 1 at section 5, cell 2 at x 200.
        {"02 01 02 01 05 00 02 03 02 81 48 00", "02 01 02 01 05 00 02 03 02 81 48 00"},
        {"01 01 01 01 00 00", "01 01 01 01 00 00"},
        // Negative numbers take five bytes.
        {"01 01 03 05 8F FF FF FF 7F 0A 05 8F FF FF FF 7E 00", "01 01 03 05 8F FF FF FF 7F 0A 05 8F FF FF FF 7E 00"},
        // Values at their defaults and chunks no field describes are left out.
        {"01 01 01 01 01 05 01 64 28 01 07 00", "01 01 00"},
        // Ids in any order load sorted.
        {"03 05 00 02 00 09 03 02 FF 7F 00", "03 02 00 05 00 09 03 02 FF 7F 00"},
        // A repeated id loads over the cell before it, from its reset values.
        {"03 01 02 01 07 00 02 00 01 03 01 04 00", "02 01 03 01 04 00 02 00"},
        {"02 04 02 01 07 00 04 04 01 03 00", "01 04 04 01 03 00"},
    };
    for (const auto& c : cases) {
        TZynAnimationCell cells;
        LoadCells(cells, c.Stored);
        EXPECT_EQ(SaveHex(cells), NormalHex(c.Saved)) << c.Stored;
        TMemoryStream stream(HexToBytes(c.Stored));
        cells.CheckStream(stream);
        EXPECT_TRUE(stream.AtEnd()) << c.Stored;
    }
}

TEST(ZD_Animation, ACorruptCellListIsEmptiedAndFailsItsCheck)
{
    for (const char* stored : {"05 01 00", "02 01 00 02", "01 01 02 05 01 00", "81"}) {
        TZynAnimationCell cells;
        cells.Reset(2);
        TMemoryStream load(HexToBytes(stored));
        EXPECT_THROW(cells.LoadFromStream(load), EReadError) << stored;
        EXPECT_EQ(cells.Count(), 0) << stored;
        TMemoryStream check(HexToBytes(stored));
        EXPECT_THROW(cells.CheckStream(check), EReadError) << stored;
    }
}

TEST(ZD_Animation, CellsAreAddedRemovedAndRenumberedById)
{
    TZynAnimationCell cells;
    cells.Reset(3);
    cells.GetItem(2)->X = 7;
    cells.GetOrCreate(5)->Section = 4;
    EXPECT_EQ(CellIds(cells), "1 2 3 5");
    EXPECT_EQ(cells.GetOrCreate(3)->X, 7);
    cells.RemoveAt(2);
    EXPECT_EQ(CellIds(cells), "1 2 4");
    EXPECT_EQ(cells.FindItem(2)->X, 7);
    EXPECT_EQ(cells.FindItem(4)->Section, 4);
    EXPECT_EQ(cells.FindItem(5), nullptr);
    EXPECT_EQ(cells.Append()->Id, 5);
    EXPECT_EQ(cells.GetItem(4), nullptr);
    EXPECT_THROW(cells.GetItem(-1), EListError);

    cells.Reset(4);
    cells.GetItem(1)->X = 7;
    cells.SetCount(2);
    EXPECT_EQ(CellIds(cells), "1 2");
    cells.SetCount(4);
    EXPECT_EQ(CellIds(cells), "1 2 3 4");
    // Cells made by the list are at their reset values: saved, they are their ids alone.
    EXPECT_EQ(SaveHex(cells), NormalHex("04 01 00 02 03 01 07 00 03 00 04 00"));

    // With gaps in the ids the count is the number of cells: the last go, new ones follow.
    cells.RemoveAt(3);
    cells.GetOrCreate(6)->X = 9;
    EXPECT_EQ(CellIds(cells), "1 2 3 6");
    cells.SetCount(6);
    EXPECT_EQ(CellIds(cells), "1 2 3 6 7 8");
    EXPECT_EQ(cells.FindItem(6)->X, 9);
    cells.SetCount(3);
    EXPECT_EQ(CellIds(cells), "1 2 3");
}

TEST(ZD_Animation, FramesAreInsertedAndRemovedById)
{
    TZynAnimationItem animation(1);
    animation.SetFrameCount(3);
    animation.Frames->GetItem(1)->Cells->Append()->X = 5;
    const std::string three = SaveBytes(animation);
    animation.Frames->InsertAt(2);
    ASSERT_EQ(animation.GetFrameCount(), 4);
    for (int32_t f = 0; f < 4; ++f)
        EXPECT_EQ(animation.Frames->GetItem(f)->Id, f + 1);
    EXPECT_EQ(animation.Frames->GetItem(1)->Cells->Count(), 0);
    EXPECT_EQ(animation.Frames->GetItem(2)->Cells->GetItem(0)->X, 5);
    animation.Frames->RemoveAt(2);
    EXPECT_EQ(SaveBytes(animation), three);
    // A reset gives the twenty frames of a new animation.
    animation.Reset();
    EXPECT_EQ(animation.GetFrameCount(), 20);
    EXPECT_EQ(animation.Frames->GetItem(19)->Cells->Count(), 0);
}
