/*
 * Checks lists that live inside other records and are loaded again and again. TZynCBAData reuses
 * the records it holds, and the plain catalog list serves as the reference, because both must end
 * with the same content. Stored() builds the bytes, Hold() fills a list with old values that must
 * not survive, and Saved() makes the results comparable. The last test does the same for records
 * that a list creates while loading, whose own inner lists start empty.
 */
#include "TOV_RT/ZD_NestedLists.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Job.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "tests/TOV_RT/RecordFill.h"

namespace {

using TPlainList = TCatalogOf<TZynCBADataItem>;

// A list of these ids, each record's kind ten times its id.
template <class TList>
void Hold(TList& list, std::initializer_list<int32_t> ids)
{
    list.Clear();
    // Kind is set to a value that Stored() never writes, so a Kind left over after a load shows
    // that a record was not reset.
    for (int32_t id : ids)
        list.GetOrCreate(id)->Kind = id * 10;
}

std::string Stored(std::initializer_list<int32_t> ids)
{
    // Ids in the order given, repeats included; each record's movement is its id.
    TMemoryStream stream;
    // A list is its count, then for each record the id and the record's chunks. Movement follows
    // the id, so the result shows which stored record went where.
    WriteInteger(stream, static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) {
        TZynCBADataItem record(id);
        record.Movement = id;
        WriteInteger(stream, id);
        record.SaveToStream(stream);
    }
    return stream.Bytes();
}

std::string Saved(TCatalog& list)
{
    TMemoryStream stream;
    list.SaveToStream(stream);
    return stream.Bytes();
}

}  // namespace

TEST(ZD_NestedLists, LoadingInPlaceEndsAsACleanLoad)
{
    // The pairs cover equal ids, a shorter and a longer stream, ids that only partly match, a
    // repeated id, falling ids, and an empty list on either side.
    const struct {
        std::initializer_list<int32_t> Held;
        std::initializer_list<int32_t> Stream;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3, 4}, {1, 2}},
        {{1}, {1, 2, 3}},
        {{2, 5}, {1, 2}},
        {{1, 2}, {1, 1, 2}},
        {{1, 2, 3}, {3, 1}},
        {{}, {4, 2}},
        {{1, 2}, {}},
    };
    for (const auto& c : cases) {
        TPlainList clean;
        Hold(clean, c.Held);
        TMemoryStream cleanStream(Stored(c.Stream));
        clean.LoadFromStream(cleanStream);

        TZynCBAData reused;
        Hold(reused, c.Held);
        TMemoryStream reusedStream(Stored(c.Stream));
        reused.LoadFromStream(reusedStream);
        // Every byte must be read, or data that follows the list in a file would be read from the
        // wrong place.
        EXPECT_TRUE(reusedStream.AtEnd());
        EXPECT_EQ(HexBytes(Saved(reused)), HexBytes(Saved(clean)));
    }
}

TEST(ZD_NestedLists, RecordsWhoseIdsMatchAreReloadedWhereTheyAre)
{
    TZynCBAData list;
    Hold(list, {1, 2});
    // The address is kept to tell a reused record from a new one with the same content.
    TZynCBADataItem* first = list.GetItem(0);
    TMemoryStream stream(Stored({1, 2}));
    list.LoadFromStream(stream);
    EXPECT_EQ(list.GetItem(0), first);
    EXPECT_EQ(first->Kind, 0);  // reset before it loaded
    EXPECT_EQ(first->Movement, 1);
}

TEST(ZD_NestedLists, ACorruptListIsEmptied)
{
    TZynCBAData list;
    Hold(list, {1, 2});
    std::string bytes = Stored({1, 2, 3});
    // Takes off the last record's closing 00, so the first two records load before the error
    // occurs.
    bytes.pop_back();
    TMemoryStream stream(bytes);
    EXPECT_THROW(list.LoadFromStream(stream), EReadError);
    // The records already read go too: a caller sees either the whole list or none of it.
    EXPECT_EQ(list.Count(), 0);
}

TEST(ZD_NestedLists, ResetKeepsRecordsThatHaveTheDefaultIds)
{
    TZynCBAData list;
    Hold(list, {1});
    TZynCBADataItem* kept = list.GetItem(0);
    list.ResetContent();
    EXPECT_EQ(list.GetItem(0), kept);
    EXPECT_EQ(kept->Kind, 0);
    // The other starting points are a wrong id, one record too many, and no record. Each must end
    // as the single record 1 with its Kind back at 0.
    for (auto ids : {std::initializer_list<int32_t>{2}, {1, 2}, {}}) {
        Hold(list, ids);
        list.ResetContent();
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.GetItem(0)->Id, 1);
        EXPECT_EQ(list.GetItem(0)->Kind, 0);
    }
}

TEST(ZD_NestedLists, ANewNestedRecordStoresWhatIsAlwaysWritten)
{
    // Most of these records write nothing but the closing 00 when new. The longer strings show
    // chunks written even at their defaults: the timing record's 02 08, for instance, is a nested
    // record of eight bytes around the name "(OFF)".
    const struct {
        std::unique_ptr<TCatalogBaseItem> Record;
        const char* Stored;
    } cases[] = {
        {std::make_unique<TZynPlayerLearningItem>(1), "00"},
        {std::make_unique<TZynJobLearningItem>(1), "00"},
        {std::make_unique<TZynBattleMyCharacterItem>(1), "00"},
        {std::make_unique<TZynCBAWeaponItem>(1), "00"},
        {std::make_unique<TZynCBADataItem>(1), "00"},
        {std::make_unique<TZynMonsterActItem>(1), "01 01 00 02 01 00 05 01 00 00"},
        {std::make_unique<TZynMonGroupMonsterItem>(1), "00"},
        {std::make_unique<TZynBattleCMDItem>(1), "01 00 00"},
        {std::make_unique<TZynAnimationTimingItem>(1), "02 08 01 05 \"(OFF)\" 00 03 01 00 00"},
        {std::make_unique<TZynAnimationPatternItem>(1), "01 01 00 00"},
        {std::make_unique<TZynAnimationCellItem>(1), "00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveHex(*c.Record), NormalHex(c.Stored)) << c.Stored;
}

// A record a list makes to load starts with empty lists: it holds what its bytes give, and a
// list its bytes leave out gets the content a reset gives it, as for a record reset and loaded.
TEST(ZD_NestedLists, ARecordMadeForLoadingHoldsWhatAResetAndALoadGiveIt)
{
    TZynAnimation2Item filled(1);
    // Both lists get contents unlike a reset record's, so a list that was loaded can be told from
    // one that was filled by default.
    filled.Poses->Reset(2);
    filled.Poses->GetItem(1)->PictureName = "Guerrier";
    filled.Weapons->Reset(3);
    // Chunk 10 carries the poses and chunk 11 the weapons. As separate strings they can be left
    // out, swapped or repeated in the cases below.
    const std::string poses = ChunkBytes(10, Saved(*filled.Poses));
    const std::string weapons = ChunkBytes(11, Saved(*filled.Weapons));
    const struct {
        const char* Name;
        std::string Chunks;
    } cases[] = {
        {"no list", ""},
        {"the poses alone", poses},
        {"the weapons alone", weapons},
        {"both", poses + weapons},
        {"in falling ids", weapons + poses},
        {"the poses twice", poses + poses},
        {"a name after the lists", poses + weapons + ChunkBytes(1, "Nom")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string record = c.Chunks + std::string(1, '\0');
        // The reference is built and loaded on its own, outside a list, which gives the content
        // the other two must match.
        TZynAnimation2Item reference(1);
        TMemoryStream referenceStream(record);
        reference.LoadFromStream(referenceStream);

        // 01 01 is a list of one record with id 1, the same id as the reference.
        const std::string list = HexToBytes("01 01") + record;
        TZynAnimation2 decoded;
        TMemoryStream decodedStream(list);
        decoded.LoadFromStream(decodedStream);
        TZynAnimation2 stored;
        // The second way in hands the list shared ownership of the stream, where the first only
        // lends it for the call.
        stored.LoadFromSource(std::make_shared<TMemoryStream>(list));
        for (TZynAnimation2Item* loaded : {decoded.GetItem(0), stored.GetItem(0)}) {
            EXPECT_EQ(loaded->Poses->Count(), reference.Poses->Count());
            EXPECT_EQ(loaded->Weapons->Count(), reference.Weapons->Count());
            // Position 0 exists even when the bytes hold no poses, because the reset content fills
            // the list.
            EXPECT_EQ(loaded->Poses->GetItem(0)->Name, reference.Poses->GetItem(0)->Name);
            EXPECT_EQ(SaveHex(*loaded), SaveHex(reference));
        }
    }
}
