#include "TOV_RT/Catalog.h"

#include <climits>
#include <functional>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/StreamUtils.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "platform/Hourglass.h"
#include "tests/TOV_RT/RecordBytes.h"
#include "tests/support/TestSupport.h"

namespace {

// A record with one integer: its defaults store as the single end byte.
class TLeaf : public TCatalogItem {
public:
    explicit TLeaf(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override
    {
        static const TCatalogFields fields{TCatalogVarData::Integer<&TLeaf::Value>(1, 7)};
        return fields;
    }
    int32_t Value = 0;
};

class TLeafList : public TCatalogOf<TLeaf> {};

class TInner : public TCatalogBaseItem {
public:
    TInner() { Reset(); }
    const TCatalogFields& GetFields() const override
    {
        static const TCatalogFields fields{TCatalogVarData::String<&TInner::Text>(1, false, "x")};
        return fields;
    }
    std::string Text;
};

// One field of every kind.
class TSample : public TCatalogItem {
public:
    explicit TSample(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override
    {
        using F = TCatalogVarData;
        static const TCatalogFields fields{
            F::String<&TSample::Name>(1, true),
            F::Integer<&TSample::Number>(2, 10),
            F::Boolean<&TSample::Flag>(3, 1),
            F::Block<&TSample::Triple>(4, 0xFF),
            F::String<&TSample::Text>(5, false),
            F::Integer<&TSample::WordCount>(6, 0),
            F::VariableBlock<&TSample::Words, &TSample::WordCount>(7, 2),
            F::Float<&TSample::Real>(8, 0.5),
            F::Record<&TSample::Inner>(9),
            F::List<&TSample::Leaves>(10),
            F::Integer<&TSample::Odd>(11, 0, 3),
        };
        return fields;
    }
    int32_t Number = 0;
    uint8_t Flag = 0;
    std::array<uint8_t, 3> Triple{};
    std::string Text;
    int32_t WordCount = 0;
    std::string Words;
    double Real = 0;
    TInner Inner;
    std::unique_ptr<TLeafList> Leaves = std::make_unique<TLeafList>();
    int32_t Odd = 0;
};

class TSampleList : public TCatalogOf<TSample> {};

// Shares chunk 2 with TSample, as an integer of its own default.
class TOther : public TCatalogItem {
public:
    explicit TOther(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override
    {
        static const TCatalogFields fields{TCatalogVarData::Integer<&TOther::Number>(2, 0),
                                           TCatalogVarData::Integer<&TOther::Extra>(40, 0)};
        return fields;
    }
    int32_t Number = 0;
    int32_t Extra = 0;
};

// Chunk ids of one and of two bytes, for the save's own writing of each kind.
class TWide : public TCatalogItem {
public:
    explicit TWide(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override
    {
        using F = TCatalogVarData;
        static const TCatalogFields fields{
            F::Boolean<&TWide::Flag>(1, 1),
            F::Block<&TWide::Byte>(2),
            F::Integer<&TWide::Small>(3, 0),
            F::String<&TWide::Name>(130, true),
            F::Integer<&TWide::Large>(200, 5).Stored(),
        };
        return fields;
    }
    uint8_t Flag = 0;
    uint8_t Byte = 0;
    int32_t Small = 0;
    int32_t Large = 0;
};

class TWideList : public TCatalogOf<TWide> {};

// Saves a chunk of its own after its fields.
class TMarked : public TLeaf {
public:
    using TLeaf::TLeaf;
    void SaveToStream(TMemoryStream& stream) override
    {
        stream.WriteByte(0xEE);
        TLeaf::SaveToStream(stream);
    }
};

class TMarkedList : public TLeafList {
public:
    void SaveToStream(TMemoryStream& stream) override
    {
        stream.WriteByte(0xEE);
        TLeafList::SaveToStream(stream);
    }
};

// Lists held in place: one that saves as the base list does, one with a save of its own.
class THolder : public TCatalogItem {
public:
    explicit THolder(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override
    {
        using F = TCatalogVarData;
        static const TCatalogFields fields{
            F::List<&THolder::Leaves>(1),
            F::List<&THolder::Marked>(2),
            F::Integer<&THolder::After>(3, 0),
        };
        return fields;
    }
    TInPlace<TLeafList> Leaves;
    TInPlace<TMarkedList> Marked;
    int32_t After = 0;
};

// The stored bytes of a new TSample: the fixed block, the strings and blocks that are always
// written, the nested record and list, and chunk 11 whose reset value differs from its default.
constexpr const char* kNewSample =
    "04 03 FF FF FF  05 00  07 00  09 04 01 01 \"x\" 00  0A 01 00  0B 01 03  00";

std::vector<int32_t> Ids(const TCatalog& list)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.Count(); ++i)
        ids.push_back(list.GetItem(i)->Id);
    return ids;
}

// Records with these ids, each holding ten times its id.
void FillLeaves(TLeafList& list, std::initializer_list<int32_t> ids)
{
    list.Clear();
    for (int32_t id : ids)
        list.GetOrCreate(id)->Value = id * 10;
}

}  // namespace

TEST(CatalogRecord, ARecordAtItsDefaultsStoresOnlyTheEndByte)
{
    TLeaf leaf(1);
    EXPECT_EQ(SaveHex(leaf), "00");
    leaf.Value = 3;
    LoadHex(leaf, "00");
    EXPECT_EQ(leaf.Value, 7);
}

TEST(CatalogRecord, ANewRecordStoresWhatIsAlwaysWritten)
{
    TSample sample(1);
    EXPECT_EQ(SaveHex(sample), NormalHex(kNewSample));
}

TEST(CatalogRecord, EveryKindStoresItsChunk)
{
    TSample sample(1);
    sample.Name = "Épée";
    sample.Number = 300;
    sample.Flag = 0;
    sample.Triple = {1, 2, 3};
    sample.Text = "t";
    SetBlockCount(sample.Words, sample.WordCount, 2, 2, 0x1234);
    sample.Real = 1.0;
    sample.Inner.Text = "";
    sample.Leaves->GetOrCreate(2)->Value = 1;
    sample.Odd = 0;
    EXPECT_EQ(SaveHex(sample),
              NormalHex("01 04 C9 70 E9 65"        // the name in the code page
                        " 02 02 82 2C"             // an integer: its group count, its groups
                        " 03 01 00"                // a byte different from its default
                        " 04 03 01 02 03"          // the fixed block
                        " 05 01 \"t\""             // a string
                        " 06 01 02"                // the count of the block
                        " 07 04 34 12 34 12"       // the variable block
                        " 08 08 00 00 00 00 00 00 F0 3F"  // the float, little-endian
                        " 09 03 01 00 00"          // the nested record with an empty text
                        " 0A 06 01 02 01 01 01 00"  // the list: count, id, record
                        " 00"));
}

TEST(CatalogRecord, EachValueStoresAsTheStreamWritesIt)
{
    // Integers at the group boundaries, texts of every sort of character and of lengths around
    // what a record gathers before writing, each saved alone and in a list.
    const int32_t integers[] = {0, 1, 127, 128, 16383, 16384, 2097151, 2097152, 268435455,
                                268435456, -1, -20, INT32_MIN, INT32_MAX};
    const std::string texts[] = {
        "", "a", "Héros n°12", "ÀÿÉ", "\u00a0\u00bf", "\xc2\x81\xc2\x9d", "€œŸ", "漢字", "x\xc3",
        "\xc3(", "\xc2\x80", std::string(127, 'z'), std::string(128, 'z'), std::string(80, 'e') + "é",
        std::string(160, 'y'), std::string(161, 'y'), std::string(300, 'w') + "ü"};
    TWideList list;
    std::string listBytes;
    TMemoryStream expectedList;
    for (const int32_t value : integers) {
        for (const std::string& text : texts) {
            TWide* wide = list.Append();
            wide->Flag = static_cast<uint8_t>(value & 1);
            wide->Byte = static_cast<uint8_t>(value);
            wide->Small = value;
            wide->Name = text;
            wide->Large = value;
            TMemoryStream expected;
            if (wide->Flag != 1)
                expected.Write(ChunkBytes(1, std::string(1, static_cast<char>(wide->Flag))).data(), 3);
            expected.Write(ChunkBytes(2, std::string(1, static_cast<char>(wide->Byte))).data(), 3);
            if (value != 0) {
                WriteInteger(expected, 3);
                WriteInteger(expected, value, true);
            }
            if (!text.empty()) {
                WriteInteger(expected, 130);
                WriteString(expected, text);
            }
            WriteInteger(expected, 200);
            WriteInteger(expected, value, true);
            expected.WriteByte(0);
            EXPECT_EQ(SaveHex(*wide), HexBytes(expected.Bytes())) << value << " " << text;
            WriteInteger(expectedList, wide->Id);
            expectedList.Write(expected.Bytes().data(), expected.Size());
        }
    }
    TMemoryStream count;
    WriteInteger(count, list.Count());
    EXPECT_EQ(SaveHex(list), HexBytes(count.Bytes() + expectedList.Bytes()));
}

TEST(CatalogList, ARecordClassWithASaveOfItsOwnIsSavedThroughIt)
{
    TCatalogOf<TMarked> list;
    list.Append()->Value = 1;
    list.Append();
    EXPECT_EQ(SaveHex(list), NormalHex("02  01 EE 01 01 01 00  02 EE 00"));
}

TEST(CatalogList, AListHeldInPlaceIsStoredAsItsOwnSaveWritesIt)
{
    // Nested lists whose chunk sizes take one byte and two, and overflow what a record
    // gathers before writing, in a record alone and in a list.
    TCatalogOf<THolder> list;
    TMemoryStream expectedList;
    WriteInteger(expectedList, 6);
    for (const int32_t leaves : {0, 1, 20, 40, 60, 100}) {
        THolder* holder = list.Append();
        for (int32_t id = 1; id <= leaves; ++id) {
            holder->Leaves->GetOrCreate(id)->Value = id * 50;
            holder->Marked->GetOrCreate(id)->Value = id;
        }
        holder->After = 300;
        TMemoryStream leafBytes;
        holder->Leaves->SaveToStream(leafBytes);
        TMemoryStream markedBytes;
        holder->Marked->SaveToStream(markedBytes);
        const std::string expected = ChunkBytes(1, leafBytes.Bytes()) + ChunkBytes(2, markedBytes.Bytes()) +
                                     HexToBytes("03 02 82 2C 00");
        EXPECT_EQ(SaveHex(*holder), HexBytes(expected)) << leaves;
        WriteInteger(expectedList, holder->Id);
        expectedList.Write(expected.data(), expected.size());
    }
    EXPECT_EQ(SaveHex(list), HexBytes(expectedList.Bytes()));
}

TEST(CatalogList, RecordsStillStoredAndRecordsDecodedSaveTogether)
{
    TWideList list;
    for (int32_t i = 0; i < 6; ++i) {
        TWide* wide = list.Append();
        wide->Small = i * 1000;
        wide->Name = std::string(i * 40, 'n');
    }
    TMemoryStream stream;
    list.SaveToStream(stream);
    const auto source = std::make_shared<TMemoryStream>(stream.Bytes());
    TWideList loaded;
    loaded.LoadFromSource(source);
    loaded.GetItem(1);
    loaded.GetItem(4)->Flag = 0;
    list.GetItem(4)->Flag = 0;
    EXPECT_EQ(loaded.StoredCount(), 4);
    EXPECT_EQ(SaveHex(loaded), SaveHex(list));
}

TEST(CatalogRecord, LoadThenSaveGivesTheSameBytes)
{
    const std::string stored = NormalHex(
        "01 03 \"abc\" 02 05 8F FF FF FF 7F 03 01 05 04 03 09 08 07 05 00 06 01 01 07 02 AA BB"
        " 09 03 01 00 00 0A 08 02 01 00 03 01 01 01 00 0B 01 05 00");
    TSample sample(9);
    LoadHex(sample, stored);
    EXPECT_EQ(sample.Name, "abc");
    EXPECT_EQ(sample.Number, -1);
    EXPECT_EQ(sample.Leaves->Count(), 2);
    EXPECT_EQ(sample.Leaves->FindItem(3)->Value, 1);
    EXPECT_EQ(SaveHex(sample), stored);
}

TEST(CatalogRecord, UnknownChunksAndFixedChunksOfAnotherSizeAreSkipped)
{
    TSample sample(1);
    sample.Triple = {9, 9, 9};
    // Chunk 30 is not described; chunk 4 holds two bytes instead of three; chunk 2 comes after.
    LoadHex(sample, "1E 03 01 02 03  04 02 01 02  02 01 05  00");
    EXPECT_EQ(sample.Triple, (std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(sample.Number, 5);
    // A byte field of another size keeps its reset value too; ids need not ascend.
    LoadHex(sample, "02 01 06  03 02 00 00  00");
    EXPECT_EQ(sample.Flag, 1);
    EXPECT_EQ(sample.Number, 6);
}

TEST(CatalogRecord, AnIntegerIsDecodedFromTheChunkStartWhateverItsSize)
{
    TSample sample(1);
    LoadHex(sample, "02 03 05 00 00  00");
    EXPECT_EQ(sample.Number, 5);
}

TEST(CatalogRecord, StringOmittedOnlyWhereTheFieldSaysSo)
{
    TSample sample(1);
    sample.Name = "";
    sample.Text = "";
    const std::string saved = SaveHex(sample);
    EXPECT_EQ(saved.rfind("01 ", 0), std::string::npos);  // no chunk 1
    EXPECT_NE(saved.find("05 00"), std::string::npos);     // chunk 5 with size 0
}

TEST(CatalogRecord, CountFieldsFollowTheirBlocksAfterALoad)
{
    const struct {
        const char* Bytes;
        int32_t Count;
        size_t BlockSize;
    } cases[] = {
        {"06 01 05 07 04 01 00 02 00 00", 2, 4},  // the count says 5, the block holds 2
        {"06 01 01 07 03 01 00 02 00", 1, 2},     // an odd byte belongs to no entry
        {"06 01 03 00", 0, 0},                    // a count without its block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        TSample sample(1);
        LoadHex(sample, c.Bytes);
        EXPECT_EQ(sample.WordCount, c.Count);
        EXPECT_EQ(sample.Words.size(), c.BlockSize);
        EXPECT_EQ(GetBlockEntry(sample.Words, c.Count, 2, -1), -1);
    }
}

TEST(CatalogRecord, AssignCopiesDescribedFieldsAndKeepsTheTargetsId)
{
    TSample source(4);
    source.Name = "Nom";
    source.Number = 77;
    source.Leaves->GetOrCreate(1)->Value = 2;
    TSample target(9);
    target.Text = "lost";
    target.Assign(source);
    EXPECT_EQ(target.Id, 9);
    EXPECT_EQ(target.Name, "Nom");
    EXPECT_EQ(target.Number, 77);
    EXPECT_EQ(target.Text, "");
    EXPECT_EQ(target.Leaves->FindItem(1)->Value, 2);

    // Between classes only the chunk ids both describe carry over.
    TOther other(1);
    other.Extra = 5;
    other.Assign(source);
    EXPECT_EQ(other.Number, 77);
    EXPECT_EQ(other.Extra, 0);
}

TEST(CatalogRecord, CorruptBytesRaiseTheReadError)
{
    const char* cases[] = {
        "02 8F FF FF FF 7F 00",       // a negative chunk size
        "02 7F 01 00",                // a chunk larger than what remains
        "05 05 \"ab\"",               // a string chunk cut short
        "02 01 05",                   // no end
        "0A 03 81 80 80 80 00 00",    // a list whose count cannot fit its chunk
        "0A 02 01 01",                // a list record without its end, inside its chunk
        "09 02 01 05  00",            // a nested record longer than its chunk
        "81",                         // a chunk id cut short
        "02 02 01",                   // a one-byte size past the end
        "02",                         // a chunk without its size
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        TSample sample(1);
        EXPECT_THROW(LoadHex(sample, bytes), EReadError);
    }
}

TEST(CatalogRecord, ARecordBrokenOffKeepsTheFieldsReadSoFar)
{
    TSample sample(1);
    EXPECT_THROW(LoadHex(sample, "02 01 05 06 01 09 07 02 01 00 03 7F"), EReadError);
    EXPECT_EQ(sample.Number, 5);
    EXPECT_EQ(sample.WordCount, 1);  // reconciled with the block read
}

// ---------------------------------------------------------------------------------------------

TEST(CatalogList, ListsStoreTheirCountThenIdAndRecordOfEach)
{
    TLeafList list;
    FillLeaves(list, {1, 3});
    list.GetItem(0)->Value = 7;
    EXPECT_EQ(SaveHex(list), "02 01 00 03 01 01 1E 00");
}

TEST(CatalogList, LoadingSortsByIdAndLoadsRepeatedIdsIntoTheSameRecord)
{
    TLeafList list;
    TMemoryStream stream(HexToBytes("04 05 01 01 32 00 02 01 01 14 00 05 01 01 01 00 01 00"));
    list.LoadFromStream(stream);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(list.FindItem(5)->Value, 1);
    EXPECT_EQ(list.FindItem(2)->Value, 20);
    EXPECT_EQ(list.FindItem(1)->Value, 7);
}

// A record chunk read again is read from the reset values, whether the list has just made the
// record holding it or the record loads alone.
TEST(CatalogList, ARecordChunkReadAgainStartsFromItsResetValues)
{
    const struct {
        const char* Chunks;
        const char* Text;
    } cases[] = {
        {"09 04 01 01 \"a\" 00  00", "a"},
        {"09 04 01 01 \"a\" 00  09 01 00  00", "x"},
        {"09 01 00  09 04 01 01 \"a\" 00  00", "a"},
        {"09 04 01 01 \"a\" 00  02 01 05  09 01 00  00", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chunks);
        TSample alone(1);
        LoadHex(alone, c.Chunks);
        EXPECT_EQ(alone.Inner.Text, c.Text);
        TSampleList list;
        TMemoryStream stream(HexToBytes(std::string("01 01 ") + c.Chunks));
        list.LoadFromStream(stream);
        EXPECT_EQ(list.FindItem(1)->Inner.Text, c.Text);
    }
}

// The records inside a record a list makes are at their reset values, whether it is made to be
// loaded or not.
TEST(CatalogList, ARecordMadeByAListHoldsNestedRecordsAtTheirResetValues)
{
    TSampleList list;
    list.Reset(2);
    EXPECT_EQ(list.FindItem(2)->Inner.Text, "x");
    TMemoryStream stream(HexToBytes("02 01 02 01 05 00 03 00"));
    list.LoadFromStream(stream);
    EXPECT_EQ(list.FindItem(1)->Number, 5);
    EXPECT_EQ(list.FindItem(1)->Inner.Text, "x");
    EXPECT_EQ(list.FindItem(3)->Inner.Text, "x");
    TSample alone(3);
    EXPECT_EQ(SaveHex(*list.FindItem(3)), SaveHex(alone));
}

TEST(CatalogList, ManyRecordsInDescendingOrderLoadSorted)
{
    TMemoryStream stream;
    const int32_t count = 20000;
    WriteInteger(stream, count);
    for (int32_t id = count; id >= 1; --id) {
        WriteInteger(stream, id);
        stream.WriteByte(0);
    }
    stream.SetPosition(0);
    TLeafList list;
    list.LoadFromStream(stream);
    ASSERT_EQ(list.Count(), count);
    for (int32_t i = 0; i < count; ++i)
        ASSERT_EQ(list.GetItem(i)->Id, i + 1);
}

TEST(CatalogList, AListWhoseStreamEndsEarlyIsLeftEmpty)
{
    TLeafList list;
    FillLeaves(list, {1, 2});
    TMemoryStream stream(HexToBytes("03 01 00 02 00"));
    EXPECT_THROW(list.LoadFromStream(stream), EReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(CatalogList, InsertAtAndRemoveAtRenumberTheLaterIds)
{
    TLeafList list;
    FillLeaves(list, {1, 2, 3});
    TLeaf* inserted = list.InsertAt(2);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(list.FindItem(2), inserted);
    EXPECT_EQ(list.FindItem(3)->Value, 20);
    list.InsertAt(9);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3, 4, 9}));

    TLeafList removed;
    FillLeaves(removed, {1, 2, 3});
    removed.RemoveAt(2);
    EXPECT_EQ(Ids(removed), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(removed.FindItem(2)->Value, 30);
    removed.RemoveAt(7);
    EXPECT_EQ(removed.Count(), 2);
}

// Ids that left gaps become the positions + 1, records still stored and decoded alike, each
// keeping its content and saved under its new id.
TEST(CatalogList, RenumberGivesThePositionsAsIds)
{
    TLeafList gapped;
    FillLeaves(gapped, {2, 5, 9});
    TMemoryStream stream;
    gapped.SaveToStream(stream);
    TLeafList list;
    list.LoadFromSource(std::make_shared<TMemoryStream>(stream.Bytes()));
    list.GetItem(1);
    ASSERT_EQ(list.StoredCount(), 2);
    list.Renumber();
    EXPECT_EQ(list.IdAt(0), 1);
    EXPECT_EQ(list.IdAt(2), 3);
    EXPECT_EQ(list.StoredCount(), 2);
    TLeafList expected;
    FillLeaves(expected, {1, 2, 3});
    for (int32_t i = 0; i < 3; ++i)
        expected.GetItem(i)->Value = gapped.GetItem(i)->Value;
    EXPECT_EQ(SaveHex(list), SaveHex(expected));
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(list.FindItem(3)->Value, 90);
}

TEST(CatalogList, GetOrCreateKeepsIdOrder)
{
    TLeafList appended;
    FillLeaves(appended, {1, 2, 3});
    appended.GetOrCreate(5);
    EXPECT_EQ(Ids(appended), (std::vector<int32_t>{1, 2, 3, 5}));
    TLeafList between;
    FillLeaves(between, {1, 7});
    TLeaf* five = between.GetOrCreate(5);
    EXPECT_EQ(Ids(between), (std::vector<int32_t>{1, 5, 7}));
    EXPECT_EQ(five->Value, 7);
    EXPECT_EQ(between.GetOrCreate(7)->Value, 70);
}

TEST(CatalogList, LookupsAndDeletion)
{
    TLeafList list;
    FillLeaves(list, {1, 2, 4});
    EXPECT_EQ(list.FindItem(4)->Value, 40);  // not at position id - 1
    EXPECT_EQ(list.FindItem(3), nullptr);
    EXPECT_EQ(list.FindItem(5), nullptr);
    EXPECT_EQ(list.FindItem(0), nullptr);
    EXPECT_EQ(list.GetItem(3), nullptr);
    EXPECT_THROW(list.GetItem(-1), EListError);
    list.Delete(2);
    list.Delete(8);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(list.Append()->Id, 5);
    TLeafList empty;
    EXPECT_EQ(empty.Append()->Id, 1);
}

TEST(CatalogList, ResetAndSetCount)
{
    std::vector<bool> hourglass;
    SetHourglassHandler([&hourglass](bool busy) { hourglass.push_back(busy); });
    TLeafList list;
    FillLeaves(list, {1, 2, 3});
    list.SetCount(5);
    EXPECT_EQ(hourglass, (std::vector<bool>{true, false}));
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.FindItem(3)->Value, 30);
    EXPECT_EQ(list.FindItem(5)->Value, 7);
    list.SetCount(2);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(list.SetCount(0));
    EXPECT_EQ(list.Count(), 0);
    FillLeaves(list, {4});
    list.Reset(3);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(list.FindItem(1)->Value, 7);
}

// A file made by another tool may leave gaps in the ids: the count is the number of records.
TEST(CatalogList, SetCountOnIdsWithGapsReachesTheCountAsked)
{
    const struct {
        std::initializer_list<int32_t> Held;
        int32_t Count;
        std::vector<int32_t> Expected;
    } cases[] = {
        {{1, 2, 5}, 2, {1, 2}},
        {{1, 2, 5}, 5, {1, 2, 5, 6, 7}},
        {{1, 2, 5}, 3, {1, 2, 5}},
        {{3}, 2, {3, 4}},
        // At the largest id the free ids below it are taken, lowest first.
        {{2, 4999}, 5, {1, 2, 3, 4999, 5000}},
        {{1, 6000}, 3, {1, 2, 6000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        TLeafList list;
        FillLeaves(list, c.Held);
        EXPECT_TRUE(list.SetCount(c.Count));
        EXPECT_EQ(Ids(list), c.Expected);
        // The records kept are untouched, the new ones at their defaults.
        for (const int32_t id : c.Expected) {
            const bool held = std::find(c.Held.begin(), c.Held.end(), id) != c.Held.end();
            EXPECT_EQ(list.FindItem(id)->Value, held ? id * 10 : 7) << id;
        }
    }
}

namespace {

// The ids the hook was told of the list watched, each while the list did not hold it yet.
const TCatalog* gWatched = nullptr;
std::vector<int32_t> gToldIds;

void TellIds(const TCatalog& list, std::span<const int32_t> ids)
{
    if (&list != gWatched)
        return;
    for (const int32_t id : ids) {
        EXPECT_LT(list.PositionOf(id), 0) << id;
        gToldIds.push_back(id);
    }
}

}  // namespace

// Records elsewhere may keep entries per id of a list: every edit that makes ids tells them
// before it makes them; remaking a list anew tells nothing.
TEST(CatalogList, EveryEditThatMakesIdsTellsThemFirst)
{
    const struct {
        const char* Name;
        std::function<void(TLeafList&)> Edit;
        std::vector<int32_t> Told;
    } cases[] = {
        {"append", [](TLeafList& list) { list.Append(); }, {6}},
        {"an id held", [](TLeafList& list) { list.GetOrCreate(2); }, {}},
        {"an id in a gap", [](TLeafList& list) { list.GetOrCreate(3); }, {3}},
        {"an id past the last", [](TLeafList& list) { list.GetOrCreate(9); }, {9}},
        // The ids from 2 on move up: the last one is new.
        {"inserted", [](TLeafList& list) { list.InsertAt(2); }, {6}},
        {"inserted past the last", [](TLeafList& list) { list.InsertAt(8); }, {8}},
        {"count", [](TLeafList& list) { list.SetCount(5); }, {6, 7}},
        {"count cut", [](TLeafList& list) { list.SetCount(2); }, {}},
        {"pasted on ids held and free", [](TLeafList& list) {
             TLeafList source;
             FillLeaves(source, {1, 2, 3});
             source.CopyToClipboard(574, 0, 3);
             EXPECT_EQ(list.PasteFromClipboard(574, 1), 3);
         }, {3, 4}},
        {"reset", [](TLeafList& list) { list.Reset(8); }, {}},
        {"assigned", [](TLeafList& list) {
             TLeafList source;
             FillLeaves(source, {7, 8});
             list.Assign(source);
         }, {}},
        {"loaded", [](TLeafList& list) {
             TMemoryStream stream(HexToBytes("02 07 00 08 00"));
             list.LoadFromStream(stream);
         }, {}},
    };
    struct THooked {
        THooked() { TCatalog::SetMakingIdsHook(&TellIds); }
        ~THooked() { TCatalog::SetMakingIdsHook(nullptr); }
    } hooked;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLeafList list;
        FillLeaves(list, {1, 2, 5});
        gWatched = &list;
        gToldIds.clear();
        c.Edit(list);
        EXPECT_EQ(gToldIds, c.Told);
    }
    // At the largest id a count takes the free ids below it.
    TLeafList full;
    FillLeaves(full, {2, 4999});
    gWatched = &full;
    gToldIds.clear();
    full.SetCount(5);
    EXPECT_EQ(gToldIds, (std::vector<int32_t>{1, 3, 5000}));
}

TEST(CatalogList, SortRenumbersInTheNewOrder)
{
    TLeafList list;
    FillLeaves(list, {1, 2, 3});
    list.Sort([](const TCatalogItem& a, const TCatalogItem& b) {
        return static_cast<const TLeaf&>(b).Value - static_cast<const TLeaf&>(a).Value;
    });
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(list.FindItem(1)->Value, 30);
    EXPECT_EQ(list.FindItem(3)->Value, 10);
}

TEST(CatalogList, EachRecordSavesItsOwnFieldsWhereverTheyLie)
{
    // Fields in the record itself and a list it points to, in records saved one after another.
    TSampleList list;
    for (const int32_t id : {1, 2}) {
        TSample* sample = list.GetOrCreate(id);
        sample->Number = 100 + id;
        sample->Inner.Text = std::string(id, 'i');
        FillLeaves(*sample->Leaves, {id});
    }
    TMemoryStream stream;
    list.SaveToStream(stream);
    stream.SetPosition(0);
    TSampleList loaded;
    loaded.LoadFromStream(stream);
    for (const int32_t id : {1, 2}) {
        const TSample* sample = loaded.FindItem(id);
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->Number, 100 + id);
        EXPECT_EQ(sample->Inner.Text, std::string(id, 'i'));
        EXPECT_EQ(Ids(*sample->Leaves), std::vector<int32_t>{id});
    }
}

TEST(CatalogList, AssignCopiesEveryRecord)
{
    TLeafList source;
    FillLeaves(source, {2, 5});
    TLeafList target;
    FillLeaves(target, {1});
    target.Assign(source);
    EXPECT_EQ(Ids(target), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(target.FindItem(5)->Value, 50);
    EXPECT_NE(target.FindItem(5), source.FindItem(5));
}

TEST(CatalogList, RecordsMadeTogetherAreEditedAndFreedOneByOne)
{
    // Loads, resets and growing counts make their records in blocks; every edit of the list
    // then treats them as the records of any other list.
    TLeafList source;
    FillLeaves(source, {1, 2, 3, 4, 5, 6});
    TMemoryStream stored;
    source.SaveToStream(stored);

    TLeafList list;
    stored.SetPosition(0);
    list.LoadFromStream(stored);
    list.Delete(3);
    list.RemoveAt(1);
    list.InsertAt(2)->Value = 7;
    list.Sort([](const TCatalogItem& a, const TCatalogItem& b) {
        return static_cast<const TLeaf&>(b).Value - static_cast<const TLeaf&>(a).Value;
    });
    list.SetCount(7);
    list.FindItem(7)->Value = 1;
    std::vector<int32_t> values;
    for (int32_t i = 0; i < list.Count(); ++i)
        values.push_back(list.GetItem(i)->Value);
    EXPECT_EQ(values, (std::vector<int32_t>{60, 50, 40, 20, 7, 7, 1}));

    // A copy outlives the list it was made from, and a reload replaces every record.
    auto copy = std::make_unique<TLeafList>();
    copy->Assign(list);
    list.SetCount(3);
    stored.SetPosition(0);
    list.LoadFromStream(stored);
    EXPECT_EQ(SaveHex(list), HexBytes(stored.Bytes()));
    list.Reset(4);
    list.Clear();
    EXPECT_EQ(copy->Count(), 7);
    EXPECT_EQ(copy->FindItem(2)->Value, 50);

    // Records nested in records made together.
    TSampleList samples;
    samples.Reset(3);
    for (int32_t i = 0; i < 3; ++i)
        FillLeaves(*samples.GetItem(i)->Leaves, {1, 2, 3});
    TMemoryStream nested;
    samples.SaveToStream(nested);
    TSampleList loaded;
    nested.SetPosition(0);
    loaded.LoadFromStream(nested);
    loaded.Delete(2);
    EXPECT_EQ(loaded.FindItem(3)->Leaves->FindItem(3)->Value, 30);
}

TEST(CatalogList, CheckedLookupsRaiseOutsideTheEditorOnly)
{
    TCheckedCatalogOf<TLeaf> list("Invalid leaf assignment.");
    list.GetOrCreate(1);
    EXPECT_NE(list.FindItem(1), nullptr);
    try {
        list.FindItem(2);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid leaf assignment.");
    }
    EXPECT_THROW(list.GetItem(1), Exception);
    SetInsideEditor(true);
    EXPECT_EQ(list.FindItem(2), nullptr);
    EXPECT_EQ(list.GetItem(1), nullptr);
}

// ---------------------------------------------------------------------------------------------

TEST(CatalogClipboard, ARecordTravelsAsARecordBlockOfOne)
{
    TSample source(3);
    source.Number = 5;
    source.CopyToClipboard(575);
    std::string held = *Clipboard().GetData(575, kAnyClipboardSize);
    EXPECT_EQ(HexBytes(held.substr(0, 8)), "19 00 00 00 01 00 00 00");
    EXPECT_EQ(HexBytes(held.substr(8)), NormalHex("02 01 05 04 03 FF FF FF 05 00 07 00 09 04 01 01 \"x\" 00 0A 01 00 0B 01 03 00"));

    TSample target(8);
    EXPECT_TRUE(target.PasteFromClipboard(575));
    EXPECT_EQ(target.Number, 5);
    EXPECT_EQ(target.Id, 8);
    EXPECT_FALSE(target.PasteFromClipboard(576));
}

TEST(CatalogClipboard, PastingRecordsStopsAtTheLargestId)
{
    TLeafList source;
    FillLeaves(source, {1, 2, 3});
    source.CopyToClipboard(574, 0, 3);
    TLeafList target;
    target.Reset(4998);
    EXPECT_EQ(target.PasteFromClipboard(574, 4998), 2);
    EXPECT_EQ(target.Count(), 5000);
    EXPECT_EQ(target.FindItem(4999)->Value, 10);
    EXPECT_EQ(target.FindItem(5000)->Value, 20);

    TLeafList small;
    FillLeaves(small, {1, 2});
    EXPECT_EQ(small.PasteFromClipboard(574, 1), 3);
    EXPECT_EQ(Ids(small), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(small.FindItem(1)->Value, 10);
    EXPECT_EQ(small.FindItem(2)->Value, 10);
    EXPECT_EQ(small.FindItem(4)->Value, 30);
    EXPECT_EQ(small.PasteFromClipboard(573, 0), 0);

    // A table made by an editor whose record limit was raised takes a paste on the records it
    // has past the limit, and no more.
    TLeafList past;
    past.Reset(5100);
    EXPECT_EQ(past.PasteFromClipboard(574, 5098), 2);
    EXPECT_EQ(past.Count(), 5100);
    EXPECT_EQ(past.FindItem(5099)->Value, 10);
    EXPECT_EQ(past.FindItem(5100)->Value, 20);
    EXPECT_EQ(past.PasteFromClipboard(574, 5100), 0);
    EXPECT_EQ(past.Count(), 5100);
}

// The block lands on the ids from the one chosen on, whatever ids the list holds.
TEST(CatalogClipboard, PastingOnIdsWithGapsWritesThoseIdsAndNoOther)
{
    const struct {
        std::initializer_list<int32_t> Held;
        int32_t FirstId;
        int32_t Records;
        std::vector<int32_t> Expected;
    } cases[] = {
        {{1, 2, 5}, 4, 1, {1, 2, 4, 5}},
        {{1, 2, 5}, 5, 1, {1, 2, 5}},
        {{1, 2, 5}, 5, 3, {1, 2, 5, 6, 7}},
        {{1, 2, 4, 5}, 5, 1, {1, 2, 4, 5}},
        {{1, 2, 5}, 2, 3, {1, 2, 3, 4, 5}},
        {{1, 3}, 3, 2, {1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FirstId);
        TLeafList source;
        for (int32_t i = 1; i <= c.Records; ++i)
            source.GetOrCreate(i)->Value = 1000 + i;
        source.CopyToClipboard(574, 0, c.Records);
        TLeafList list;
        FillLeaves(list, c.Held);
        EXPECT_EQ(list.PasteFromClipboard(574, c.FirstId - 1), c.Records);
        EXPECT_EQ(Ids(list), c.Expected);
        for (const int32_t id : c.Expected) {
            const int32_t pasted = id - c.FirstId + 1;
            EXPECT_EQ(list.FindItem(id)->Value, pasted >= 1 && pasted <= c.Records ? 1000 + pasted : id * 10) << id;
        }
    }
}

TEST(CatalogClipboard, RecordsAboveTheLargestIdAreNeverRead)
{
    // Two records of 10 and 20, then one cut short: only the two that fit are read.
    Clipboard().SetData(574, HexToBytes("0A 00 00 00 03 00 00 00  01 01 0A 00  01 01 14 00  01 80"));
    TLeafList list;
    list.Reset(4998);
    EXPECT_EQ(list.PasteFromClipboard(574, 4998), 2);
    EXPECT_EQ(list.FindItem(4999)->Value, 10);
    EXPECT_EQ(list.FindItem(5000)->Value, 20);
    EXPECT_EQ(list.PasteFromClipboard(574, 5000), 0);
    EXPECT_EQ(list.Count(), 5000);
}

TEST(CatalogClipboard, ABlockThatDoesNotDecodeWholePastesNothing)
{
    const struct {
        const char* Held;
    } cases[] = {
        {"05 00 00 00 01 00"},                       // shorter than its header
        {"09 00 00 00 01 00 00 00 01 02 00"},        // N larger than the data
        {"FF FF FF FF 01 00 00 00 00"},              // a negative N
        {"02 00 00 00 03 00 00 00 00 00"},           // more records than bytes
        {"03 00 00 00 02 00 00 00 01 05 00"},        // the second record is missing
        {"03 00 00 00 01 00 00 00 01 80 00"},        // a record cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Held);
        Clipboard().SetData(574, HexToBytes(c.Held));
        TLeafList list;
    FillLeaves(list, {1, 2});
        EXPECT_THROW(list.PasteFromClipboard(574, 0), EReadError);
        EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(list.FindItem(1)->Value, 10);

        TLeaf leaf(1);
        leaf.Value = 3;
        EXPECT_THROW(leaf.PasteFromClipboard(574), EReadError);
        EXPECT_EQ(leaf.Value, 3);
    }
}

// A block larger than any paste of its format (held by another program, say) is refused before
// it is copied, and changes nothing; the largest a list can take still pastes.
TEST(CatalogClipboard, ABlockLargerThanAnyPasteOfItsFormatIsRefusedBeforeItIsCopied)
{
    TLeafList largest;
    largest.Reset(EditorLimits().MaxRecordCount);
    for (int32_t i = 0; i < largest.Count(); ++i)
        largest.GetItem(i)->Value = INT32_MIN;  // the longest a number is stored
    largest.CopyToClipboard(574, 0, largest.Count());
    TLeafList list;
    EXPECT_EQ(list.PasteFromClipboard(574, 0), EditorLimits().MaxRecordCount);
    EXPECT_EQ(list.FindItem(EditorLimits().MaxRecordCount)->Value, INT32_MIN);

    // 200 MB whose head says one record.
    std::string held(200 << 20, '\0');
    SetInt32LE(held.data(), static_cast<int32_t>(held.size() - 8));
    SetInt32LE(held.data() + 4, 1);
    Clipboard().SetData(574, held);
    held = {};
    const TMemoryGrowth growth;
    FillLeaves(list, {1, 2});
    TLeaf leaf(1);
    leaf.Value = 3;
    for (const auto& paste : std::initializer_list<std::function<void()>>{
             [&] { list.PasteFromClipboard(574, 0); }, [&] { leaf.PasteFromClipboard(574); }}) {
        try {
            paste();
            ADD_FAILURE() << "pasted";
        } catch (const EReadError& error) {
            EXPECT_STREQ(error.what(), "Les données du presse-papiers sont trop grandes pour être collées ici.");
        }
    }
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(list.FindItem(1)->Value, 10);
    EXPECT_EQ(leaf.Value, 3);
    EXPECT_LT(growth.Bytes(), 16u << 20);
}

TEST(CatalogClipboard, StreamBlocks)
{
    PutStreamBlock(566, "abc");
    EXPECT_EQ(HexBytes(*Clipboard().GetData(566, kAnyClipboardSize)), NormalHex("03 00 00 00 \"abc\""));
    EXPECT_EQ(*GetStreamBlock(566, kAnyClipboardSize), "abc");
    EXPECT_FALSE(GetStreamBlock(567, kAnyClipboardSize).has_value());
    Clipboard().SetData(566, HexToBytes("04 00 00 00 \"abc\""));
    EXPECT_THROW(GetStreamBlock(566, kAnyClipboardSize), EReadError);
}

TEST(CatalogBlocks, EntriesOfCountedBlocks)
{
    std::string block;
    int32_t count = 0;
    SetBlockCount(block, count, 3, 2, 0x0102);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(HexBytes(block), "02 01 02 01 02 01");
    SetBlockEntry(block, 1, 2, 0xFFFF);
    SetBlockEntry(block, 3, 2, 5);
    EXPECT_EQ(GetBlockEntry(block, 1, 2, 0), 0xFFFF);
    EXPECT_EQ(GetBlockEntry(block, 3, 2, -7), -7);
    EXPECT_EQ(GetBlockEntry(block, -1, 2, -7), -7);
    SetBlockCount(block, count, 1, 2, 0);
    EXPECT_EQ(HexBytes(block), "02 01");
    SetBlockCount(block, count, -4, 1, 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(block.empty());
}

TEST(CatalogBlocks, DisplayNames)
{
    EXPECT_EQ(FormatDisplayName(12, "Porte"), "0012:Porte");
    EXPECT_EQ(FormatDisplayName(12, ""), "0012");
}
