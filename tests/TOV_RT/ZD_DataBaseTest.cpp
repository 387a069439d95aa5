#include "TOV_RT/ZD_DataBase.h"

#include <algorithm>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_IdArrays.h"
#include "platform/Paths.h"
#include "tests/TOV_RT/ListReadings.h"
#include "tests/TOV_RT/RecordFill.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotSaved = "Les données n'ont pas pu être compilées.";

std::string SaveDataBase(TZynDataBase& database)
{
    TMemoryStream stream;
    database.SaveToStream(stream);
    return stream.Bytes();
}

void LoadDataBase(TZynDataBase& database, const std::string& bytes)
{
    TMemoryStream stream(bytes);
    database.LoadFromStream(stream);
}

// The bytes of a list of one record at its defaults.
template <class TTable>
std::string NewList()
{
    TTable list;
    list.Reset(1);
    TMemoryStream stream;
    list.SaveToStream(stream);
    return stream.Bytes();
}

template <class TRecord>
std::string NewRecord()
{
    TRecord record;
    return SaveBytes(record);
}

// Where each chunk of a database file begins (its id) and ends (its data), by id.
struct TChunkSpan {
    size_t Start;
    size_t End;
};

std::map<int32_t, TChunkSpan> ChunkSpans(const std::string& file)
{
    std::map<int32_t, TChunkSpan> spans;
    TMemoryStream stream(file);
    std::string signature;
    ReadString(stream, signature);
    while (!stream.AtEnd()) {
        const size_t start = stream.Position();
        const int32_t id = ReadInteger(stream);
        const int32_t size = ReadLength(stream);
        stream.SetPosition(stream.Position() + size);
        spans[id] = {start, stream.Position()};
    }
    return spans;
}

// The file with chunk Id holding Data.
std::string WithChunk(std::string file, int32_t id, std::string_view data)
{
    const TChunkSpan span = ChunkSpans(file).at(id);
    return file.replace(span.Start, span.End - span.Start, ChunkBytes(id, data));
}

// Sets a file's modification time (seconds and nanoseconds).
void SetFileTime(const fs::path& path, time_t seconds, long nanoseconds)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A project folder with the player template beside the editor.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path root = TestFolder();
        fs::create_directories(root / "editor");
        fs::create_directories(root / "project");
        WriteFileBytes(root / "editor" / "TOV_RT.exe.dat", "new player");
        WriteFileBytes(root / "project" / "TOV_RT.exe", "old player");
        SetProgramFolder((root / "editor").string() + "/");
        ProjectFolder = (root / "project").string() + "/";
        Project = root / "project";
    }

    std::string StoredFile() { return ReadFileBytes(Project / "TOV_RT.zyd"); }

    fs::path Project;
    TZynDataBase DataBase;
};

}  // namespace

TEST(ZD_DataBase, ANewDatabaseStoresEveryTableInChunkOrder)
{
    TZynDataBase database;
    const std::string expected =
        HexToBytes("0B \"ZynDataBase\"") + ChunkBytes(11, NewList<TZynPlayer>()) +
        ChunkBytes(12, NewList<TZynSkill>()) + ChunkBytes(13, NewList<TZynItem>()) +
        ChunkBytes(14, NewList<TZynMonster>()) + ChunkBytes(15, NewList<TZynMonGroup>()) +
        ChunkBytes(16, NewList<TZynGround>()) + ChunkBytes(17, NewList<TZynAttrib>()) +
        ChunkBytes(18, NewList<TZynStatus>()) + ChunkBytes(19, NewList<TZynAnimation>()) +
        ChunkBytes(20, NewList<TZynChipSet>()) + ChunkBytes(21, NewRecord<TZynVocabulary>()) +
        ChunkBytes(22, NewRecord<TZynSystem>()) + ChunkBytes(23, NewList<TZynSwitch>()) +
        ChunkBytes(24, NewList<TZynVariable>()) + ChunkBytes(25, NewList<TZynCommonEvent>()) +
        HexToBytes("1A 00 1B 00 1C 00") + ChunkBytes(29, NewRecord<TZynBattle>()) +
        ChunkBytes(30, NewList<TZynJob>()) + HexToBytes("1F 00") +
        ChunkBytes(32, NewList<TZynAnimation2>());
    EXPECT_TRUE(SameBytes(SaveDataBase(database), expected));
}

TEST(ZD_DataBase, ResetLeavesOneRecordInEveryList)
{
    TZynDataBase database;
    DBPlayer->SetCount(5);
    DBSystem->FormatVersion = 2003;
    database.FileSize = 9;
    database.Reset();
    for (const TCatalog* list : std::initializer_list<const TCatalog*>{
             DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBAttrib, DBStatus,
             DBAnimation, DBChipSet, DBSwitch, DBVariable, DBCommonEvent, DBJob, DBAnimation2}) {
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->GetItem(0)->Id, 1);
    }
    EXPECT_EQ(DBSystem->FormatVersion, 2000);
    EXPECT_EQ(database.FileSize, 0);
}

TEST(ZD_DataBase, EveryTableRoundTrips)
{
    TZynDataBase database;
    for (TCatalog* list : std::initializer_list<TCatalog*>{
             DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBAttrib, DBStatus,
             DBAnimation, DBChipSet, DBSwitch, DBVariable, DBCommonEvent, DBJob, DBAnimation2}) {
        list->SetCount(3);
        for (int32_t i = 0; i < 3; ++i)
            FillEveryField(*list->GetItem(i), i);
    }
    // State 1 drops two texts when it loads.
    DBStatus->GetItem(0)->Extra53.clear();
    DBStatus->GetItem(0)->Extra54.clear();
    FillEveryField(*DBVocabulary);
    FillEveryField(*DBBattle);
    DBSystem->TitlePicture = "Titre";
    const std::string saved = SaveDataBase(database);

    database.Reset();
    LoadDataBase(database, saved);
    EXPECT_EQ(DBPlayer->Count(), 3);
    EXPECT_EQ(DBSystem->TitlePicture, "Titre");
    // The system record counts its saves.
    DBSystem->SaveCount -= 1;
    EXPECT_TRUE(SameBytes(SaveDataBase(database), saved));
}

namespace {

// The lists whose records keep an array per state and per attribute, and a record's arrays.
std::vector<TCatalog*> IdArrayLists() { return {DBPlayer, DBJob, DBMonster, DBItem, DBSkill}; }
TZynStateAttributeItem& IdArrays(const TCatalog& list, int32_t index)
{
    return dynamic_cast<TZynStateAttributeItem&>(*list.GetItem(index));
}

// Each of the list's records with Entries for the states and for the attributes.
void FillIdArrays(TCatalog& list, std::string_view entries)
{
    const auto count = static_cast<int32_t>(entries.size());
    for (int32_t i = 0; i < list.Count(); ++i) {
        TZynStateAttributeItem& record = IdArrays(list, i);
        record.SetConditionCount(count);
        record.SetAttributeCount(count);
        for (int32_t id = 1; id <= count; ++id) {
            record.SetCondition(id, entries[id - 1]);
            record.SetAttribute(id, entries[id - 1]);
        }
    }
}

// Every record of the lists reads Kept for the first ids and its fill for the next Added ones.
void ExpectIdArrays(std::string_view kept, int32_t added)
{
    const std::vector<TCatalog*> lists = IdArrayLists();
    for (size_t l = 0; l < lists.size(); ++l) {
        for (int32_t i = 0; i < lists[l]->Count(); ++i) {
            const TZynStateAttributeItem& record = IdArrays(*lists[l], i);
            SCOPED_TRACE(testing::Message() << "list " << l << ", record " << record.Id);
            // Outside its array a record reads its fill.
            const int32_t stateFill = record.GetCondition(0);
            const int32_t attributeFill = record.GetAttribute(0);
            for (int32_t id = 1; id <= static_cast<int32_t>(kept.size()) + added; ++id) {
                const bool old = id <= static_cast<int32_t>(kept.size());
                EXPECT_EQ(record.GetCondition(id), old ? kept[id - 1] : stateFill) << id;
                EXPECT_EQ(record.GetAttribute(id), old ? kept[id - 1] : attributeFill) << id;
            }
        }
    }
}

}  // namespace

TEST(ZD_DataBase, ArraysAreTrimmedToTheTablesOfTheDatabase)
{
    TZynDataBase database;
    TZynPlayerItem* hero = DBPlayer->GetItem(0);
    hero->SetConditionCount(4);
    hero->SetCondition(1, 0);
    hero->SetCondition(2, 3);
    TZynMonsterItem* monster = DBMonster->GetItem(0);
    monster->SetAttributeCount(3);
    monster->SetAttribute(3, 4);
    DBAttrib->SetCount(2);
    TZynItemItem* item = DBItem->GetItem(0);
    // A pasted array: what the cut keeps ends with fill.
    item->SetAttributeCount(4);
    item->SetAttribute(1, 1);
    item->SetAttribute(4, 1);
    const std::string saved = SaveDataBase(database);
    EXPECT_EQ(hero->ConditionCount, 1);  // one state in the database
    // The cut to the two attributes leaves default ranks only.
    EXPECT_EQ(monster->AttributeCount, 0);
    EXPECT_EQ(monster->GetAttribute(1), 2);
    EXPECT_EQ(item->AttributeCount, 1);
    EXPECT_EQ(item->GetAttribute(1), 1);
    // The second save changes nothing.
    DBSystem->SaveCount -= 1;
    EXPECT_TRUE(SameBytes(SaveDataBase(database), saved));
}

// A database made elsewhere may leave gaps in the ids of its states and attributes: a save keeps
// every record's entries up to the largest id, whether the record was decoded or is saved from
// the bytes it was read from.
TEST(ZD_DataBase, ArraysKeepTheEntriesOfTheLargestIdWhenTheIdsLeaveGaps)
{
    const auto records = IdArrayLists;
    const auto arrays = [](const TCatalog* list) -> auto& { return IdArrays(*list, 0); };
    for (const bool decoded : {false, true}) {
        SCOPED_TRACE(decoded ? "decoded" : "as read");
        TZynDataBase database;
        // Four entries of 3, which is no array's fill.
        DBStatus->SetCount(4);
        DBAttrib->SetCount(4);
        for (TCatalog* list : records()) {
            TZynStateAttributeItem& record = arrays(list);
            record.SetConditionCount(4);
            record.SetAttributeCount(4);
            for (int32_t id = 1; id <= 4; ++id) {
                record.SetCondition(id, 3);
                record.SetAttribute(id, 3);
            }
        }
        const std::string dense = SaveDataBase(database);
        database.Reset();
        LoadDataBase(database, dense);
        // Ids 1 and 3 left: two records.
        for (TCatalog* table : std::vector<TCatalog*>{DBStatus, DBAttrib}) {
            table->Delete(2);
            table->Delete(4);
        }
        if (decoded)
            for (TCatalog* list : records())
                list->GetItem(0);
        const std::string saved = SaveDataBase(database);
        database.Reset();
        LoadDataBase(database, saved);
        for (const TCatalog* list : records()) {
            EXPECT_EQ(arrays(list).Conditions, "\3\3\3");
            EXPECT_EQ(arrays(list).Attributes, "\3\3\3");
        }
        DBSystem->SaveCount -= 1;
        EXPECT_TRUE(SameBytes(SaveDataBase(database), saved));
    }
}

// A file made elsewhere may keep entries past the largest id of the states and attributes:
// they stand for no state or attribute, and the ids made later start from the fill, whichever
// way the list grows and whether the record was decoded or not.
TEST(ZD_DataBase, EntriesPastTheLargestIdNeverGoToIdsMadeLater)
{
    constexpr uint32_t kFormat = 574;
    const struct {
        const char* Name;
        std::function<void(TCatalog&)> Grow;
    } ways[] = {
        {"count", [](TCatalog& table) { table.SetCount(4); }},
        {"append",
         [](TCatalog& table) {
             table.Append();
             table.Append();
         }},
        {"paste",
         [](TCatalog& table) {
             table.CopyToClipboard(kFormat, 0, 2);
             EXPECT_EQ(table.PasteFromClipboard(kFormat, 5), 2);
         }},
    };
    for (const auto& way : ways) {
        for (const bool decoded : {false, true}) {
            SCOPED_TRACE(std::string(way.Name) + (decoded ? ", decoded" : ", as read"));
            TZynDataBase database;
            DBStatus->SetCount(7);
            DBAttrib->SetCount(7);
            for (TCatalog* list : IdArrayLists()) {
                list->SetCount(2);
                FillIdArrays(*list, "\3\3\3\3\3\3\3");
            }
            // The arrays of seven beside states and attributes 2 and 5.
            TZynStatus states;
            TZynAttrib attributes;
            for (TCatalog* table : std::initializer_list<TCatalog*>{&states, &attributes}) {
                table->SetCount(5);
                for (const int32_t id : {1, 3, 4})
                    table->Delete(id);
            }
            const auto listBytes = [](TCatalog& list) {
                TMemoryStream stream;
                list.SaveToStream(stream);
                return stream.Bytes();
            };
            std::string file = SaveDataBase(database);
            file = WithChunk(file, 17, listBytes(attributes));
            file = WithChunk(file, 18, listBytes(states));
            database.Reset();
            LoadDataBase(database, file);
            if (decoded)
                for (const TCatalog* list : IdArrayLists())
                    IdArrays(*list, 0);
            way.Grow(*DBStatus);
            way.Grow(*DBAttrib);
            ASSERT_EQ(DBAttrib->IdAt(DBAttrib->Count() - 1), 7);
            ExpectIdArrays("\3\3\3\3\3", 2);
            LoadDataBase(database, SaveDataBase(database));
            ExpectIdArrays("\3\3\3\3\3", 2);
        }
    }
}

namespace {

// The chunk of a table of arrays, or of records that hold them, in the database file.
int32_t TableChunk(const TCatalog* table)
{
    const std::pair<const TCatalog*, int32_t> chunks[] = {
        {DBPlayer, 11}, {DBSkill, 12},  {DBItem, 13},   {DBMonster, 14}, {DBMonGroup, 15},
        {DBGround, 16}, {DBAttrib, 17}, {DBStatus, 18}, {DBJob, 30}};
    for (const auto& [held, chunk] : chunks)
        if (held == table)
            return chunk;
    ADD_FAILURE() << "no chunk for the table";
    return 0;
}

std::string ListBytes(TCatalog& list)
{
    TMemoryStream stream;
    list.SaveToStream(stream);
    return stream.Bytes();
}

std::string ArrayName(const TIdArray& array)
{
    return "array " + std::to_string(&array - ::IdArrays().data()) + " (chunk " + std::to_string(array.Field->Id) + ")";
}

// What the pages and the game read of the array for the record of Id in its table: the byte of
// the id, or the weapon animation of the hero's battle-animation entry.
int32_t ReadEntry(const TIdArray& array, const TCatalogItem& record, int32_t id)
{
    const void* place = array.Field->Place(const_cast<TCatalogItem&>(record));
    if (array.Index == TIdArray::TIndex::ByPosition) {
        const auto& entries = *static_cast<const TZynCBAData*>(place);
        const int32_t position = array.Table()->PositionOf(id);
        // The pages make the entries a record lacks.
        return position < entries.Count() ? entries.GetItem(position)->WeaponIndex : TZynCBADataItem(0).WeaponIndex;
    }
    if (const auto* ranks = dynamic_cast<const TZynStateAttributeItem*>(&record)) {
        if (place == &ranks->Conditions)
            return ranks->GetCondition(id);
        if (place == &ranks->Attributes)
            return ranks->GetAttribute(id);
    }
    if (const auto* item = dynamic_cast<const TZynItemItem*>(&record)) {
        if (place == &item->PlayerUsable)
            return item->GetPlayerUsable(id);
        if (place == &item->ClassUsable)
            return item->GetClassUsable(id + 1);
    }
    if (const auto* group = dynamic_cast<const TZynMonGroupItem*>(&record))
        return group->GetTerrain(id);
    ADD_FAILURE() << "no reading of array " << ArrayName(array);
    return 0;
}

// An entry no default holds.
int32_t Marked(const TIdArray& array) { return array.Index == TIdArray::TIndex::ByPosition ? 7 : array.Fill == 0 ? 1 : 0; }

// Gives the array of Record a marked entry for each of the ids 1 to Count (and, by class, for
// heroes without one).
void MarkEntries(const TIdArray& array, TCatalogItem& record, int32_t count)
{
    const TCatalogVarData& field = *array.Field;
    void* place = field.Place(record);
    if (array.Index == TIdArray::TIndex::ByPosition) {
        auto& entries = *static_cast<TZynCBAData*>(place);
        entries.SetCount(count);
        for (int32_t i = 0; i < count; ++i)
            entries.GetItem(i)->WeaponIndex = Marked(array);
        return;
    }
    SetBlockCount(*static_cast<std::string*>(place), *static_cast<int32_t*>(field.CountData(record, field.Index)),
                  count - array.First + 1, field.Size, Marked(array));
}

// Every record of the array's table reads the marks for the ids Marked, and for the others what
// a new record reads.
void ExpectEntries(const TIdArray& array, const std::set<int32_t>& marked, const std::set<int32_t>& fresh)
{
    const std::unique_ptr<TCatalogItem> made = array.MakeRecord();
    const TCatalog& records = *array.Records();
    for (int32_t i = 0; i < records.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "record " << records.IdAt(i));
        for (const int32_t id : marked)
            EXPECT_EQ(ReadEntry(array, *records.GetItem(i), id), Marked(array)) << "id " << id;
        for (const int32_t id : fresh)
            EXPECT_EQ(ReadEntry(array, *records.GetItem(i), id), ReadEntry(array, *made, id)) << "id " << id;
    }
}

}  // namespace

// A new id's entry is what a missing one reads, whatever the record shows it with.
TEST(ZD_DataBase, AnIdMadeGetsTheEntryAMissingOneReads)
{
    TZynDataBase database;
    for (const TIdArray& array : IdArrays()) {
        SCOPED_TRACE(ArrayName(array));
        const std::unique_ptr<TCatalogItem> record = array.MakeRecord();
        if (array.Index == TIdArray::TIndex::ById) {
            EXPECT_EQ(ReadEntry(array, *record, 5), array.Fill);
        }
        EXPECT_NE(ReadEntry(array, *record, 1), Marked(array));
    }
}

// The records of a table keep entries for the records of another (a hero's rank per state, an
// item's usability per hero, a group's terrains): entries for records gone (a count cut, applied
// or not, a file made elsewhere, a record pasted from a project with more) never go to the
// records made later, however they are made, in the records shown and in those not decoded yet.
TEST(ZD_DataBase, EntriesOfRecordsGoneNeverGoToTheRecordsMadeLater)
{
    constexpr uint32_t kRecordFormat = 574;
    constexpr uint32_t kTableFormat = 575;
    const struct {
        const char* Name;
        // Leaves the table with two records and the first two records of the array's table with
        // entries for four.
        std::function<void(TZynDataBase&, const TIdArray&)> Make;
    } ways[] = {
        {"cut", [](TZynDataBase& database, const TIdArray& array) {
             LoadDataBase(database, SaveDataBase(database));
             array.Table()->SetCount(2);
         }},
        {"cut and applied", [](TZynDataBase& database, const TIdArray& array) {
             array.Table()->SetCount(2);
             const std::string applied = SaveDataBase(database);
             database.Reset();
             LoadDataBase(database, applied);
         }},
        {"a file with longer arrays", [](TZynDataBase& database, const TIdArray& array) {
             std::string file = SaveDataBase(database);
             array.Table()->SetCount(2);
             file = WithChunk(file, TableChunk(array.Table()), ListBytes(*array.Table()));
             database.Reset();
             LoadDataBase(database, file);
         }},
        {"pasted from a project with more", [](TZynDataBase& database, const TIdArray& array) {
             array.Records()->CopyToClipboard(kRecordFormat, 0, 2);
             database.Reset();
             array.Table()->SetCount(2);
             ASSERT_EQ(array.Records()->PasteFromClipboard(kRecordFormat, 0), 2);
             MarkEntries(array, *array.Records()->GetOrCreate(3), 2);
         }},
    };
    const struct {
        const char* Name;
        std::function<void(TCatalog&)> Grow;
    } grows[] = {
        {"count", [](TCatalog& table) { table.SetCount(4); }},
        {"append", [](TCatalog& table) {
             table.Append();
             table.Append();
         }},
        {"paste", [](TCatalog& table) {
             table.CopyToClipboard(kTableFormat, 0, 2);
             EXPECT_EQ(table.PasteFromClipboard(kTableFormat, 2), 2);
         }},
    };
    for (const TIdArray& array : IdArrays()) {
        for (const auto& way : ways) {
            for (const auto& grow : grows) {
                for (const bool shown : {false, true}) {
                    SCOPED_TRACE(ArrayName(array) + ", " + way.Name + ", grown by " + grow.Name +
                                 (shown ? ", shown" : ", not decoded"));
                    TZynDataBase database;
                    array.Table()->SetCount(4);
                    // The third record has entries for the first two only.
                    array.Records()->SetCount(3);
                    MarkEntries(array, *array.Records()->GetItem(0), 4);
                    MarkEntries(array, *array.Records()->GetItem(1), 4);
                    MarkEntries(array, *array.Records()->GetItem(2), 2);
                    way.Make(database, array);
                    ASSERT_EQ(array.Table()->Count(), 2);
                    if (shown)
                        for (int32_t i = 0; i < array.Records()->Count(); ++i)
                            array.Records()->GetItem(i);
                    const int32_t stored = array.Records()->StoredCount();
                    grow.Grow(*array.Table());
                    ASSERT_EQ(array.Table()->IdAt(3), 4);
                    // The record whose array holds nothing of the ids made stays as read.
                    if (stored > 0) {
                        EXPECT_GE(array.Records()->StoredCount(), 1);
                    }
                    ExpectEntries(array, {1, 2}, {3, 4});
                    LoadDataBase(database, SaveDataBase(database));
                    ExpectEntries(array, {1, 2}, {3, 4});
                }
            }
        }
    }
}

// A file made elsewhere may leave gaps in a table's ids and keep entries for the ids missing: a
// record made in a gap gets the entry a new record reads, and every other record keeps its own
// (by list position, the later entries move on with their records).
TEST(ZD_DataBase, ARecordMadeInAGapOfTheIdsGetsTheEntryOfANewOne)
{
    constexpr uint32_t kTableFormat = 575;
    const struct {
        const char* Name;
        std::function<void(TCatalog&)> Make;
    } ways[] = {
        {"made", [](TCatalog& table) { table.GetOrCreate(3); }},
        {"pasted", [](TCatalog& table) {
             table.CopyToClipboard(kTableFormat, 0, 1);
             EXPECT_EQ(table.PasteFromClipboard(kTableFormat, 2), 1);
         }},
    };
    for (const TIdArray& array : IdArrays()) {
        for (const auto& way : ways) {
            for (const bool shown : {false, true}) {
                SCOPED_TRACE(ArrayName(array) + ", " + way.Name + (shown ? ", shown" : ", not decoded"));
                TZynDataBase database;
                array.Table()->SetCount(5);
                MarkEntries(array, *array.Records()->GetItem(0), 5);
                array.Table()->Delete(3);
                LoadDataBase(database, SaveDataBase(database));
                if (shown)
                    array.Records()->GetItem(0);
                way.Make(*array.Table());
                ExpectEntries(array, {1, 2, 4, 5}, {3});
                LoadDataBase(database, SaveDataBase(database));
                ExpectEntries(array, {1, 2, 4, 5}, {3});
            }
        }
    }
}

// A file of the earlier edition ends after the common events: the later tables keep theirs.
TEST(ZD_DataBase, ChunksWithoutATableAreSkippedAndMissingOnesKeepTheirTables)
{
    TZynDataBase database;
    const std::string saved = SaveDataBase(database);
    DBPlayer->GetItem(0)->Name = "Ancien";
    DBJob->GetItem(0)->Name = "Garde";
    TZynPlayer heroes;
    heroes.Reset(2);
    heroes.GetItem(1)->Name = "Neuf";
    TMemoryStream list;
    heroes.SaveToStream(list);
    const std::map<int32_t, TChunkSpan> spans = ChunkSpans(saved);
    LoadDataBase(database, HexToBytes("0B \"ZynDataBase\" 1A 02 AA BB") + ChunkBytes(11, list.Bytes()) +
                               saved.substr(spans.at(12).Start, spans.at(25).End - spans.at(12).Start) +
                               HexToBytes("1F 01 CC"));
    EXPECT_EQ(DBPlayer->Count(), 2);
    EXPECT_EQ(DBPlayer->GetItem(1)->Name, "Neuf");
    EXPECT_EQ(DBJob->GetItem(0)->Name, "Garde");
}

// A file cut short between two chunks reads as far as it goes: the tables it lacks show the cut,
// wherever it falls. Only the earlier edition's files may end after the common events, and
// only before the first of the later tables: a file with one of them holds them all.
TEST(ZD_DataBase, NoPrefixOfADatabaseLoadsAsWhole)
{
    for (const int32_t format : {2003, 2000}) {
        SCOPED_TRACE(format);
        TZynDataBase database;
        for (TCatalog* list : std::initializer_list<TCatalog*>{
                 DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBAttrib, DBStatus,
                 DBAnimation, DBChipSet, DBSwitch, DBVariable, DBCommonEvent, DBJob, DBAnimation2}) {
            list->SetCount(2);
            FillEveryField(*list->GetItem(1), 1);
        }
        DBSystem->FormatVersion = format;
        const std::string saved = SaveDataBase(database);
        // Chunks 26 to 28 hold no table.
        std::set<size_t> wholeCuts;
        if (format < 2003)
            for (const auto& [id, span] : ChunkSpans(saved))
                if (id >= 25 && id <= 28)
                    wholeCuts.insert(span.End);
        std::vector<size_t> loaded;
        for (size_t size = 0; size < saved.size(); ++size) {
            try {
                LoadDataBase(database, saved.substr(0, size));
                loaded.push_back(size);
            } catch (const EReadError&) {
            }
        }
        EXPECT_EQ(loaded, std::vector<size_t>(wholeCuts.begin(), wholeCuts.end()));
        LoadDataBase(database, saved);
    }
}

TEST(ZD_DataBase, ATableReadsNothingPastItsChunk)
{
    TZynDataBase database;
    // Chunk 11 says 1 byte but its list would need more: the list breaks off inside its chunk.
    EXPECT_THROW(LoadDataBase(database, HexToBytes("0B \"ZynDataBase\" 0B 01 01 01 00")), EReadError);
    EXPECT_EQ(DBPlayer->Count(), 0);
}

TEST(ZD_DataBase, AWrongSignatureIsAReadError)
{
    TZynDataBase database;
    for (const char* bytes : {"0A \"ZynMapTree\"", "0B \"ZynDataBasf\"", "", "0B \"Zyn\""}) {
        try {
            LoadDataBase(database, HexToBytes(bytes));
            ADD_FAILURE() << bytes;
        } catch (const EReadError& error) {
            // Too short a text is cut off before its end.
            if (std::string(bytes).size() > 8) {
                EXPECT_STREQ(error.what(), "Invalid signature.");
            }
        }
    }
}

TEST(ZD_DataBase, CheckedLookupsRaiseTheirMessagesOutsideTheEditor)
{
    TZynDataBase database;
    const struct {
        std::function<const void*()> Lookup;
        const char* Message;
    } cases[] = {
        {[] { return DBPlayer->FindItem(2); }, "Invalid hero assignment."},
        {[] { return DBSkill->GetItem(1); }, "Invalid special skill assignment."},
        {[] { return DBItem->FindItem(2); }, "Invalid item assignment."},
        {[] { return DBMonster->FindItem(2); }, "Invalid enemy character assignment."},
        {[] { return DBMonGroup->GetItem(1); }, "Invalid group assignment."},
        {[] { return DBGround->FindItem(2); }, "Invalid terrain assignment."},
        {[] { return DBAttrib->GetItem(1); }, "Event script referenced an attribute that does not exist."},
        {[] { return DBStatus->FindItem(2); }, "Invalid condition assignment."},
        {[] { return DBAnimation->FindItem(2); }, "Event script referenced a battle animation that does not exist."},
        {[] { return DBChipSet->GetItem(1); }, "Event script referenced a tileset that does not exist."},
        {[] { return DBSwitch->FindItem(2); }, "Invalid switch assignment."},
        {[] { return DBVariable->FindItem(2); }, "Invalid variable assignment."},
        {[] { return DBCommonEvent->FindItem(2); }, "Event script referenced a common event that does not exist."},
        {[] { return DBJob->GetItem(1); }, "Invalid job assignment."},
        {[] { return DBAnimation2->FindItem(2); }, "Event script referenced a battle animation that does not exist."},
        {[] { return DBBattle->Commands->FindItem(2); }, "Invalid battle command assignment."},
    };
    for (const auto& c : cases) {
        SetInsideEditor(false);
        try {
            c.Lookup();
            ADD_FAILURE() << c.Message;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
        SetInsideEditor(true);
        EXPECT_EQ(c.Lookup(), nullptr) << c.Message;
    }
    SetInsideEditor(false);
    EXPECT_EQ(DBAttrib->FindItem(2), nullptr);  // attributes check GetItem only
}

TEST(ZD_DataBase, TheGlobalsLiveWithTheDatabase)
{
    {
        TZynDataBase database;
        EXPECT_NE(DBPlayer, nullptr);
        EXPECT_NE(DBBattle, nullptr);
        EXPECT_EQ(DBDataBase, &database);
        EXPECT_THROW(TZynDataBase second, EAssertionFailed);
        EXPECT_EQ(DBDataBase, &database);  // the refused second one leaves the first's
    }
    EXPECT_EQ(DBPlayer, nullptr);
    EXPECT_EQ(DBBattle, nullptr);
    EXPECT_EQ(DBDataBase, nullptr);
}

namespace {

// Every list of the database, in chunk order.
std::vector<TCatalog*> EveryList()
{
    return {DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBAttrib, DBStatus,
            DBAnimation, DBChipSet, DBSwitch, DBVariable, DBCommonEvent, DBJob, DBAnimation2};
}

// Five records in every list, every field away from its default.
std::string FilledDataBase(TZynDataBase& database)
{
    for (TCatalog* list : EveryList()) {
        list->SetCount(5);
        for (int32_t i = 0; i < 5; ++i)
            FillEveryField(*list->GetItem(i), i);
    }
    return SaveDataBase(database);
}

}  // namespace

// A list's records are decoded the first time something reaches them; whatever is done to some
// of them, before the first save and between two saves, the files saved are the ones a load
// that decoded every record would give.
TEST(ZD_DataBase, RecordsDecodedWhenFirstReachedSaveAsIfAllWereDecodedOnLoad)
{
    const struct {
        const char* Name;
        std::function<void()> Change;
        std::function<void()> Then = [] {};
    } cases[] = {
        {"untouched", [] {}},
        {"some read, some changed",
         [] {
             DBPlayer->GetItem(1)->Name = "Changé";
             EXPECT_NE(DBSkill->FindItem(4), nullptr);
             DBCommonEvent->GetItem(3)->Name = "Autre";
         }},
        {"deleted, removed and added",
         [] {
             DBItem->Delete(2);
             DBMonster->RemoveAt(1);
             DBGround->Append()->Name = "Neuf";
             DBMonGroup->SetCount(3);
             DBSwitch->SetCount(8);
         }},
        // The first state decodes and encodes fields of its own.
        {"renumbered", [] {
             DBStatus->RemoveAt(1);
             DBJob->InsertAt(2)->Name = "Inséré";
             DBChipSet->InsertAt(1);
         }},
        // The heroes', classes' and monsters' arrays are cut to these tables when saved.
        {"tables other records follow", [] {
             DBStatus->SetCount(2);
             DBAttrib->SetCount(1);
         }},
        {"sorted", [] {
             DBVariable->Sort([](const TCatalogItem& a, const TCatalogItem& b) { return b.Id - a.Id; });
         }},
        {"animations changed and deleted", [] {
             TZynAnimationItem* animation = DBAnimation->GetItem(1);
             animation->Name = "Coup";
             animation->Modified = true;
             DBAnimation->Delete(4);
             DBAnimation2->GetItem(2)->Speed = 14;
         }},
        {"copied", [] {
             TZynPlayer copy;
             copy.Assign(*DBPlayer);
             copy.GetItem(0)->Name = "Copie";
             DBPlayer->Assign(copy);
             DBJob->GetItem(2)->Assign(*DBJob->GetItem(3));
         }},
        {"renumbered after a save", [] {}, [] {
             DBStatus->RemoveAt(1);
             DBCommonEvent->RemoveAt(2);
         }},
        {"tables shrunk after a save", [] {}, [] {
             DBStatus->SetCount(1);
             DBAttrib->SetCount(2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TZynDataBase database;
        const std::string saved = FilledDataBase(database);
        database.Reset();
        LoadDataBase(database, saved);
        for (TCatalog* list : EveryList())
            for (int32_t i = 0; i < list->Count(); ++i)
                list->GetItem(i);
        c.Change();
        const std::string expected = SaveDataBase(database);
        c.Then();
        const std::string expectedAgain = SaveDataBase(database);

        database.Reset();
        LoadDataBase(database, saved);
        for (TCatalog* list : EveryList())
            ASSERT_EQ(list->StoredCount(), list->Count());
        c.Change();
        EXPECT_TRUE(SameBytes(SaveDataBase(database), expected));
        c.Then();
        EXPECT_TRUE(SameBytes(SaveDataBase(database), expectedAgain));
    }
}

TEST(ZD_DataBase, OnlyTheRecordsReachedAreDecoded)
{
    TZynDataBase database;
    const std::string saved = FilledDataBase(database);
    database.Reset();
    LoadDataBase(database, saved);
    const TCatalog& skills = *DBSkill;
    EXPECT_EQ(skills.FindItem(9), nullptr);
    EXPECT_EQ(DBSkill->StoredCount(), 5);
    EXPECT_EQ(skills.FindItem(3)->Id, 3);
    EXPECT_EQ(skills.GetItem(3)->Id, 4);
    EXPECT_EQ(DBSkill->StoredCount(), 3);
    EXPECT_EQ(skills.GetItem(3)->Name, DBSkill->GetItem(3)->Name);
    DBSkill->Delete(5);
    DBSkill->RemoveAt(1);
    EXPECT_EQ(DBSkill->StoredCount(), 1);
    EXPECT_EQ(DBSkill->GetItem(0)->Id, 1);
    EXPECT_EQ(DBSkill->StoredCount(), 0);
    EXPECT_EQ(DBSkill->Count(), 3);
}

// The ids and names of records not decoded yet are read from their bytes, as decoding them
// would give them: a name left out, one in the code page, one stored twice. The lists whose
// names the database window shows are not decoded for them.
TEST(ZD_DataBase, NamesOfStoredRecordsAreTheDecodedOnes)
{
    TZynDataBase database;
    FilledDataBase(database);
    for (TCatalog* list : EveryList()) {
        list->GetItem(1)->Name.clear();
        list->GetItem(2)->Name = "Épée d'été ÿ";
        list->Delete(4);
    }
    for (int32_t i = 0; i < DBAnimation->Count(); ++i)
        DBAnimation->GetItem(i)->Modified = true;
    const std::string saved = SaveDataBase(database);
    database.Reset();
    LoadDataBase(database, saved);
    const auto names = [](const TCatalog& list) {
        std::vector<std::pair<int32_t, std::string>> read;
        for (int32_t i = 0; i < list.Count(); ++i)
            read.emplace_back(list.IdAt(i), list.NameAt(i));
        return read;
    };
    const std::set<const TCatalog*> namedByWindow{DBPlayer, DBSkill, DBItem, DBMonGroup, DBAttrib, DBStatus,
                                                  DBAnimation, DBJob, DBAnimation2};
    for (TCatalog* list : EveryList()) {
        SCOPED_TRACE(list->Count());
        const auto read = names(*list);
        if (namedByWindow.contains(list)) {
            EXPECT_EQ(list->StoredCount(), list->Count());
        }
        for (int32_t i = 0; i < list->Count(); ++i)
            list->GetItem(i);
        EXPECT_EQ(read, names(*list));
        EXPECT_EQ(read[2].second, "Épée d'été ÿ");
    }
    EXPECT_THROW(DBSkill->NameAt(-1), EListError);
    EXPECT_THROW(DBSkill->NameAt(DBSkill->Count()), EListError);

    const std::string twice = HexToBytes("02 01 01 01 41 01 01 42 00 02 00");
    LoadDataBase(database, WithChunk(SaveDataBase(database), 23, twice));
    EXPECT_EQ(DBSwitch->NameAt(0), "B");
    EXPECT_EQ(DBSwitch->NameAt(1), "");
    EXPECT_EQ(DBSwitch->StoredCount(), 2);
    EXPECT_EQ(DBSwitch->GetItem(0)->Name, "B");
}

// A few fields of records not decoded yet are read from their bytes as decoding would give them:
// fields left out take their reset values, blocks their counts; a decoded record answers itself.
TEST(ZD_DataBase, FieldsOfStoredRecordsAreTheDecodedOnes)
{
    TZynDataBase database;
    for (int32_t id : {1, 2, 3, 5})
        DBItem->GetOrCreate(id)->Name = "Objet" + std::to_string(id);
    DBItem->FindItem(1)->Kind = 1;
    DBItem->FindItem(1)->SetUsableCount(3);
    DBItem->FindItem(1)->SetUsable(2, 0);
    DBItem->FindItem(2)->Kind = 3;
    DBItem->FindItem(5)->SetClassUsableCount(2);
    DBItem->FindItem(5)->SetClassUsable(1, 0);
    const std::string saved = SaveDataBase(database);
    database.Reset();
    LoadDataBase(database, saved);
    static constexpr int32_t kFields[] = {3, 61, 62, 72, 73};
    TZynItemItem scratch(0);
    struct TRead {
        int32_t Id, Kind, PlayerCount, ClassCount;
        std::string Player, Class;
        bool operator==(const TRead&) const = default;
    };
    const auto read = [](const TCatalogItem& record) {
        const auto& item = static_cast<const TZynItemItem&>(record);
        return TRead{item.Id, item.Kind, item.PlayerUsableCount, item.ClassUsableCount, item.PlayerUsable,
                     item.ClassUsable};
    };
    std::vector<TRead> stored;
    for (int32_t i = 0; i < DBItem->Count(); ++i)
        stored.push_back(read(DBItem->FieldsAt(i, kFields, scratch)));
    EXPECT_EQ(DBItem->StoredCount(), 4);
    for (int32_t i = 0; i < DBItem->Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i], read(*DBItem->GetItem(i)));
        EXPECT_EQ(&DBItem->FieldsAt(i, kFields, scratch), DBItem->GetItem(i));
    }
    EXPECT_EQ(stored[3].Id, 5);
    EXPECT_EQ(stored[0].Player, std::string("\x01\x00\x01", 3));
    EXPECT_THROW(DBItem->FieldsAt(4, kFields, scratch), EListError);
}

TEST(ZD_DataBase, PositionsOfIdsAreFoundWithoutDecoding)
{
    TZynDataBase database;
    DBPlayer->Clear();
    for (int32_t id : {1, 2, 4, 6})
        DBPlayer->GetOrCreate(id)->Name = "Héros" + std::to_string(id);
    const std::string saved = SaveDataBase(database);
    database.Reset();
    LoadDataBase(database, saved);
    for (const auto& [id, position] : {std::pair{1, 0}, {2, 1}, {3, -1}, {4, 2}, {6, 3}, {7, -1}, {0, -1}, {-2, -1}})
        EXPECT_EQ(DBPlayer->PositionOf(id), position) << id;
    EXPECT_EQ(DBPlayer->StoredCount(), 4);
}

// Records in any order, with ids repeated, are kept as a list that decodes them all keeps them.
TEST(ZD_DataBase, RecordsInAnyOrderAndRepeatedIdsAreKeptAsADecodedListKeepsThem)
{
    // Switches 3, 1, 3 again and 2: the second 3 counts.
    const std::string list = HexToBytes("04 03 01 01 41 00 01 01 01 42 00 03 01 01 43 00 02 00");
    TZynSwitch decoded;
    TMemoryStream stream(list);
    decoded.LoadFromStream(stream);
    TZynDataBase database;
    LoadDataBase(database, WithChunk(SaveDataBase(database), 23, list));
    ASSERT_EQ(DBSwitch->Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(DBSwitch->GetItem(i)->Id, decoded.GetItem(i)->Id);
        EXPECT_EQ(DBSwitch->GetItem(i)->Name, decoded.GetItem(i)->Name);
    }
    EXPECT_EQ(DBSwitch->GetItem(2)->Name, "C");
}

// A class's reset keeps its seventh battle command: a repeated class loads over the one before
// it, read lazily as when decoded whole.
TEST(ZD_DataBase, ARepeatedIdLoadsOverTheRecordBeforeIt)
{
    TZynJobItem first(1);
    first.Name = "Mage";
    SetInt32LE(&first.BattleCommands[TZynBattlerItem::kCommandSlots * 4], 5);
    const std::string list = "\x02\x01" + SaveBytes(first) + std::string("\x01\x00", 2);
    const TListReading decoded = ReadList(&MakeList<TZynJob>, list, TListRead::DecodeAll);
    const TListReading checked = ReadList(&MakeList<TZynJob>, list, TListRead::Check);
    ASSERT_TRUE(decoded.End);
    EXPECT_EQ(checked.End, decoded.End);
    EXPECT_TRUE(SameBytes(checked.Saved, decoded.Saved));
}

// Closing the database window reads the unchanged file again: each list whose bytes are the
// same gives back its stored records, also those reached and changed meanwhile.
TEST(ZD_DataBase, ReadingTheSameBytesAgainPutsTheStoredRecordsBack)
{
    TZynDataBase database;
    const std::string saved = FilledDataBase(database);
    DBSkill->GetItem(2)->Name = "Autre nom";
    const std::string other = SaveDataBase(database);
    database.Reset();
    LoadDataBase(database, saved);
    const std::string name = DBSkill->GetItem(2)->Name;
    DBSkill->GetItem(2)->Name = "Changé";
    DBAnimation->GetItem(0)->Name = "Changé";
    LoadDataBase(database, saved);
    EXPECT_EQ(DBSkill->StoredCount(), 5);
    EXPECT_EQ(DBAnimation->StoredCount(), 5);
    EXPECT_EQ(DBSkill->GetItem(2)->Name, name);
    EXPECT_NE(DBAnimation->GetItem(0)->Name, "Changé");
    // A record gone meanwhile, or other bytes, and the list is read afresh.
    DBSkill->Delete(5);
    LoadDataBase(database, saved);
    EXPECT_EQ(DBSkill->Count(), 5);
    LoadDataBase(database, other);
    EXPECT_EQ(DBSkill->GetItem(2)->Name, "Autre nom");
    const std::string reloaded = SaveDataBase(database);
    database.Reset();
    LoadDataBase(database, other);
    EXPECT_TRUE(SameBytes(reloaded, SaveDataBase(database)));
}

// Records are checked when the file is read, so a damaged one is reported then, never when first
// reached, and its list is left empty.
TEST(ZD_DataBase, ADamagedRecordIsReportedWhenTheFileIsRead)
{
    // Two heroes; the second's learnt skills (chunk 63) hold a record whose name runs past them.
    const std::string heroes = HexToBytes("02 01 00 02 3F 05 01 01 01 05 00 00");
    // Two switches; the second's name runs past the list.
    const std::string switches = HexToBytes("02 01 01 01 41 00 02 01 05 41 00");
    const struct {
        int32_t Chunk;
        std::string List;
        std::function<int32_t()> Count;
    } cases[] = {
        {11, heroes, [] { return DBPlayer->Count(); }},
        {23, switches, [] { return DBSwitch->Count(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chunk);
        TZynDataBase database;
        DBSkill->SetCount(2);
        const std::string bytes = HexToBytes("0B \"ZynDataBase\"") + ChunkBytes(12, NewList<TZynSkill>()) +
                                  ChunkBytes(c.Chunk, c.List);
        try {
            LoadDataBase(database, bytes);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_STREQ(error.what(), kStreamReadError);
        }
        EXPECT_EQ(c.Count(), 0);
        EXPECT_EQ(DBSkill->Count(), 1);
    }
}

namespace {

// A script of a few lines with texts and parameters, then its closing line.
void FillScript(TZynBaseEventPageItem& page)
{
    page.Commands.Clear();
    page.Commands.Add({10110, 0, "Bonjour à tous", {}});
    page.Commands.Add({10310, 1, "", {0, 5, 300, 2}});
    page.Commands.Add({10610, 0, "Héros", {1, 200000}});
    page.Commands.Add({});
}

}  // namespace

// A list read from a file has its records checked without decoding them: over many damaged
// copies of every table, the check fails exactly where decoding every record fails, reads the
// same bytes where it succeeds, and what it accepted decodes and saves as the decoded list.
TEST(ZD_DataBase, CheckingARecordFailsExactlyWhereDecodingItWould)
{
    TZynDataBase database;
    FilledDataBase(database);
    FillScript(*DBCommonEvent->GetItem(1));
    FillScript(*DBMonGroup->GetItem(2)->Pages->GetItem(0));
    // Map events carry move routes as well as scripts.
    TZynEvent events;
    FillEveryField(*events.GetOrCreate(1), 3);
    TZynEventPageItem& page = *events.GetItem(0)->Pages.GetItem(1);
    FillScript(page);
    for (const int32_t code : {kMoveSwitchOn, 2, kMoveChangeGraphic, kMovePlaySound}) {
        TZynMoveRouteItem command;
        command.Code = code;
        command.SwitchId = 12;
        command.GraphicName = "Héros";
        command.SoundName = "Pas";
        command.SoundVolume = 80;
        page.MoveRoute.Add(command);
    }
    const struct {
        TCatalog* Filled;
        TListMaker Make;
    } lists[] = {
        {DBPlayer, MakeList<TZynPlayer>},       {DBSkill, MakeList<TZynSkill>},
        {DBItem, MakeList<TZynItem>},           {DBMonster, MakeList<TZynMonster>},
        {DBMonGroup, MakeList<TZynMonGroup>},   {DBGround, MakeList<TZynGround>},
        {DBAttrib, MakeList<TZynAttrib>},       {DBStatus, MakeList<TZynStatus>},
        {DBAnimation, MakeList<TZynAnimation>}, {DBChipSet, MakeList<TZynChipSet>},
        {DBSwitch, MakeList<TZynSwitch>},       {DBVariable, MakeList<TZynVariable>},
        {DBCommonEvent, MakeList<TZynCommonEvent>}, {DBJob, MakeList<TZynJob>},
        {DBAnimation2, MakeList<TZynAnimation2>},   {&events, MakeList<TZynEvent>},
    };
    const struct {
        const char* Name;
        void (*Apply)(std::string& bytes, size_t at);
    } mutations[] = {
        {"cut", [](std::string& b, size_t at) { b.resize(at); }},
        {"zero", [](std::string& b, size_t at) { b[at] = 0; }},
        {"0x7F", [](std::string& b, size_t at) { b[at] = 0x7F; }},
        {"0xFF", [](std::string& b, size_t at) { b[at] = static_cast<char>(0xFF); }},
        {"high bit flipped", [](std::string& b, size_t at) { b[at] ^= static_cast<char>(0x80); }},
        {"plus one", [](std::string& b, size_t at) { ++b[at]; }},
        {"byte dropped", [](std::string& b, size_t at) { b.erase(at, 1); }},
        {"byte added", [](std::string& b, size_t at) { b.insert(at, 1, static_cast<char>(0x83)); }},
    };
    int32_t failures = 0;
    int32_t loads = 0;
    for (const auto& l : lists) {
        TMemoryStream saved;
        l.Filled->SaveToStream(saved);
        const std::string& bytes = saved.Bytes();
        // About 400 places in each table, spread over all of it.
        const size_t step = std::max<size_t>(1, bytes.size() / 400);
        for (const auto& m : mutations)
            for (size_t at = 0; at < bytes.size(); at += step) {
                std::string damaged = bytes;
                m.Apply(damaged, at);
                const TListReading decoded = ReadList(l.Make, damaged, TListRead::DecodeAll);
                const TListReading checked = ReadList(l.Make, damaged, TListRead::Check);
                ASSERT_EQ(checked.End, decoded.End) << m.Name << " at " << at << " of list " << (&l - lists);
                if (!decoded.End) {
                    ++failures;
                    continue;
                }
                ++loads;
                ASSERT_TRUE(SameBytes(checked.Saved, decoded.Saved)) << m.Name << " at " << at << " of list " << (&l - lists);
            }
    }
    // The damage reached the checks: many copies fail, many load.
    EXPECT_GT(failures, 1000);
    EXPECT_GT(loads, 1000);
}

// ---------------------------------------------------------------------------------------------

TEST_F(ProjectTest, AnUnchangedFileReloadsWithoutAReset)
{
    DataBase.SaveToFile((Project / "TOV_RT.zyd").string());
    EXPECT_EQ(DataBase.FileSize, static_cast<int64_t>(fs::file_size(Project / "TOV_RT.zyd")));
    // Write a file of the earlier edition, which ends after the common events, so the classes
    // keep what they hold unless reset.
    const std::string file = StoredFile();
    WriteFileBytes(Project / "TOV_RT.zyd", file.substr(0, ChunkSpans(file).at(25).End));
    SetFileTime(Project / "TOV_RT.zyd", 1700000000, 5);
    DataBase.LoadFromProject();
    DBJob->GetItem(0)->Name = "Mage";
    DataBase.LoadFromProject();
    EXPECT_EQ(DBJob->GetItem(0)->Name, "Mage");
    // A new age, even a nanosecond later, resets the database.
    SetFileTime(Project / "TOV_RT.zyd", 1700000000, 6);
    DataBase.LoadFromProject();
    EXPECT_EQ(DBJob->GetItem(0)->Name, "");
    EXPECT_FALSE(DataBase.LoadFailed);
}

// The database keeps a copy of the file as it last read it whole or wrote it: the tables go
// back to it, a table that a file of the earlier edition lacks to its defaults, whatever another
// program did to the file since.
TEST_F(ProjectTest, RestoreLastFileGoesBackToTheFileAsLastReadOrWritten)
{
    SetInsideEditor(true);
    const fs::path file = Project / "TOV_RT.zyd";
    DataBase.SaveToFile(file.string());
    const std::string saved = StoredFile();
    WriteFileBytes(file, saved.substr(0, ChunkSpans(saved).at(25).End));
    DataBase.LoadFromProject();
    const int64_t readSize = DataBase.FileSize, readAge = DataBase.FileAge;
    DBPlayer->GetItem(0)->Name = "Renommé";
    DBJob->GetItem(0)->Name = "Mage";
    DBAttrib->SetCount(4);
    WriteFileBytes(file, "not a database");
    ASSERT_FALSE(DataBase.ReloadFromProject());
    EXPECT_TRUE(DataBase.RestoreLastFile());
    EXPECT_FALSE(DataBase.LoadFailed);
    EXPECT_EQ(DBPlayer->GetItem(0)->Name, "");
    EXPECT_EQ(DBJob->GetItem(0)->Name, "");
    EXPECT_EQ(DBAttrib->Count(), 1);
    EXPECT_EQ((std::pair{DataBase.FileSize, DataBase.FileAge}), (std::pair{readSize, readAge}));

    DBPlayer->GetItem(0)->Name = "Écrit";
    DataBase.SaveToFile(file.string());
    const int64_t writtenSize = DataBase.FileSize, writtenAge = DataBase.FileAge;
    DBPlayer->GetItem(0)->Name = "Après";
    fs::remove(file);
    EXPECT_TRUE(DataBase.RestoreLastFile());
    EXPECT_EQ(DBPlayer->GetItem(0)->Name, "Écrit");
    EXPECT_EQ((std::pair{DataBase.FileSize, DataBase.FileAge}), (std::pair{writtenSize, writtenAge}));

    // Nothing to go back to after a reset, or after a load that broke off.
    DataBase.Reset();
    DBPlayer->GetItem(0)->Name = "Gardé";
    EXPECT_FALSE(DataBase.RestoreLastFile());
    EXPECT_EQ(DBPlayer->GetItem(0)->Name, "Gardé");
    WriteFileBytes(file, saved.substr(0, saved.size() / 2));
    DataBase.LoadFromProject();
    ASSERT_TRUE(DataBase.LoadFailed);
    EXPECT_FALSE(DataBase.RestoreLastFile());
}

// Whatever a file holds, it loads as its bytes do from a stream, with the same error.
TEST_F(ProjectTest, AFileLoadsAsItsBytesLoadFromAStream)
{
    TZynPlayer heroes;
    heroes.Reset(2);
    heroes.GetItem(1)->Name = "Neuf";
    TMemoryStream list;
    heroes.SaveToStream(list);
    const std::string signature = HexToBytes("0B \"ZynDataBase\"");
    const std::string heroChunk = ChunkBytes(11, list.Bytes());
    // An integer in more bytes than the reader first looks at: the bits above 32 fall off.
    const std::string longId = std::string(40, '\x80') + HexToBytes("0B");
    const std::string cases[] = {
        WithChunk(SaveDataBase(DataBase), 11, list.Bytes()),
        signature + HexToBytes("1A 02 AA BB") + heroChunk + HexToBytes("1F 01 CC"),
        signature + longId + heroChunk.substr(1),
        signature + heroChunk.substr(0, heroChunk.size() - 1),
        signature + HexToBytes("0B 7F 01"),
        signature + HexToBytes("0B 01 01 01 00"),
        signature + std::string(40, '\x80'),
        HexToBytes("0B \"ZynDataBasf\""),
        HexToBytes("0B \"Zyn\""),
        "",
    };
    const fs::path file = Project / "TOV_RT.zyd";
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(HexBytes(bytes));
        WriteFileBytes(file, bytes);
        DataBase.Reset();
        std::string streamError;
        try {
            LoadDataBase(DataBase, bytes);
        } catch (const EReadError& error) {
            streamError = error.what();
        }
        const std::string fromStream = SaveDataBase(DataBase);
        DataBase.Reset();
        std::string fileError;
        try {
            DataBase.LoadFromFile(file.string());
        } catch (const EReadError& error) {
            fileError = error.what();
        }
        EXPECT_EQ(fileError, streamError);
        EXPECT_EQ(DataBase.LoadFailed, !streamError.empty());
        EXPECT_EQ(SaveDataBase(DataBase), fromStream);
    }
}

TEST_F(ProjectTest, TheProjectFileIsFoundWhateverItsCase)
{
    DBPlayer->GetItem(0)->Name = "Héros";
    DataBase.SaveToFile((Project / "tov_rt.ZYD").string());
    DataBase.Reset();
    DataBase.LoadFromProject();
    EXPECT_EQ(DBPlayer->GetItem(0)->Name, "Héros");
    DBSystem->FormatVersion = 2003;
    EXPECT_TRUE(DataBase.SaveToProject());
    EXPECT_FALSE(fs::exists(Project / "TOV_RT.zyd"));
}

TEST_F(ProjectTest, OutsideTheEditorLoadErrorsPassOn)
{
    EXPECT_THROW(DataBase.LoadFromProject(), Exception);
    WriteFileBytes(Project / "TOV_RT.zyd", HexToBytes("0B \"ZynDataBasX\""));
    EXPECT_THROW(DataBase.LoadFromProject(), EReadError);
    EXPECT_TRUE(DataBase.LoadFailed);
}

TEST_F(ProjectTest, InsideTheEditorAMissingFileLeavesTheDatabaseAlone)
{
    SetInsideEditor(true);
    DBPlayer->GetItem(0)->Name = "Reste";
    DataBase.LoadFromProject();
    EXPECT_EQ(DBPlayer->GetItem(0)->Name, "Reste");
}

// The file is opened before the tables are reset, so one that cannot be read keeps them.
TEST_F(ProjectTest, InsideTheEditorAnUnreadableFileLeavesTheDatabaseAlone)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    SetInsideEditor(true);
    WriteFileBytes(Project / "TOV_RT.zyd", HexToBytes("0B \"ZynDataBase\""));
    fs::permissions(Project / "TOV_RT.zyd", fs::perms::none);
    DBPlayer->GetItem(0)->Name = "Reste";
    DataBase.LoadFromProject();
    EXPECT_EQ(DBPlayer->GetItem(0)->Name, "Reste");
    EXPECT_TRUE(DataBase.LoadFailed);
}

TEST_F(ProjectTest, AHalfReadDatabaseReplacesTheFileOnlyWhenTheUserAgrees)
{
    SetInsideEditor(true);
    DBSystem->FormatVersion = 2003;
    DBPlayer->SetCount(3);
    DataBase.SaveToProject();
    std::string good = StoredFile();
    std::string damaged = good;
    damaged.resize(damaged.size() / 2);
    WriteFileBytes(Project / "TOV_RT.zyd", damaged);
    DataBase.LoadFromProject();
    EXPECT_TRUE(DataBase.LoadFailed);
    EXPECT_EQ(DBJob->Count(), 1);  // reset, never read
    DBSystem->FormatVersion = 2003;  // the half read back would also ask for a conversion

    TMessageBoxScript boxes({IDNO});
    EXPECT_FALSE(DataBase.SaveToProject());
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Flags, static_cast<uint32_t>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(boxes.Texts()[1], kNotSaved);
    EXPECT_EQ(StoredFile(), damaged);

    boxes.Answer(IDYES);
    EXPECT_TRUE(DataBase.SaveToProject());
    EXPECT_NE(StoredFile(), damaged);
    EXPECT_FALSE(DataBase.LoadFailed);
    EXPECT_TRUE(DataBase.SaveToProject());
    EXPECT_EQ(boxes.Shown.size(), 3u);
}

// "Nb max" cuts the states and attributes, the cut is applied or not, and "Nb max" brings the
// count back: the new ids take their fill in every record, shown or not.
TEST_F(ProjectTest, ACountCutThenGrownBackGivesTheNewIdsTheirFill)
{
    SetInsideEditor(true);
    const std::string ranks("\0\1\3\4", 4);  // A B D E
    for (const bool applied : {true, false}) {
        SCOPED_TRACE(applied ? "applied" : "not applied");
        DataBase.Reset();
        DBSystem->FormatVersion = 2003;
        DBStatus->SetCount(4);
        DBAttrib->SetCount(4);
        for (TCatalog* list : IdArrayLists()) {
            list->SetCount(3);
            FillIdArrays(*list, ranks);
        }
        ASSERT_TRUE(DataBase.SaveToProject());
        DataBase.Reset();
        DataBase.LoadFromProject();
        // Each page shows its first record.
        for (const TCatalog* list : IdArrayLists())
            IdArrays(*list, 0);
        DBStatus->SetCount(2);
        DBAttrib->SetCount(2);
        if (applied) {
            ASSERT_TRUE(DataBase.SaveToProject());
        }
        DBStatus->SetCount(4);
        DBAttrib->SetCount(4);
        ASSERT_TRUE(DataBase.SaveToProject());
        ASSERT_TRUE(DataBase.ReloadFromProject());
        ExpectIdArrays(ranks.substr(0, 2), 2);
    }
}

// Another program rewrote the file in place, with the same size and even the same time: a
// re-read that cannot read it whole leaves every table as memory held it, changes not applied
// and all, whichever table the damage is in.
TEST_F(ProjectTest, AFailedReloadLeavesEveryTableAsMemoryHeldIt)
{
    SetInsideEditor(true);
    DBSystem->FormatVersion = 2003;
    for (TCatalog* list : std::initializer_list<TCatalog*>{DBPlayer, DBStatus, DBAnimation2}) {
        list->SetCount(3);
        FillEveryField(*list->GetItem(2), 2);
    }
    ASSERT_TRUE(DataBase.SaveToProject());
    const fs::path file = Project / "TOV_RT.zyd";
    SetFileTime(file, 1700000000, 5);
    DataBase.LoadFromProject();
    const std::string good = StoredFile();
    DBPlayer->GetItem(0)->Name = "Renommé";
    const auto memory = [this] {
        const std::string bytes = SaveDataBase(DataBase);
        DBSystem->SaveCount -= 1;
        return bytes;
    };
    const std::string held = memory();
    const int64_t fileAge = DataBase.FileAge;
    for (const int32_t chunk : {11, 18, 32}) {
        for (const bool sameTime : {true, false}) {
            SCOPED_TRACE(std::to_string(chunk) + (sameTime ? ", same time" : ", new time"));
            // The list's record count, raised: it reads past its chunk.
            TMemoryStream stream(good);
            stream.SetPosition(ChunkSpans(good).at(chunk).Start);
            ReadInteger(stream);
            ReadLength(stream);
            std::string damaged = good;
            damaged[stream.Position()] = 0x7F;
            WriteFileBytes(file, damaged);
            SetFileTime(file, 1700000000, sameTime ? 5 : 6);
            EXPECT_FALSE(DataBase.ReloadFromProject());
            EXPECT_FALSE(DataBase.LoadFailed);
            EXPECT_EQ(DataBase.LoadError, "Le fichier « " + file.string() + " » est incomplet ou endommagé.");
            EXPECT_EQ(DataBase.FileAge, fileAge);
            EXPECT_TRUE(SameBytes(memory(), held));
        }
    }
    // The file put back reads again, dropping the change.
    WriteFileBytes(file, good);
    SetFileTime(file, 1700000000, 5);
    EXPECT_TRUE(DataBase.ReloadFromProject());
    EXPECT_EQ(DBPlayer->GetItem(0)->Name, "");
    EXPECT_EQ(DBAnimation2->Count(), 3);
}

// Cut after any chunk, a file of the current format is damaged: the save that would write the
// missing tables at their defaults asks first.
TEST_F(ProjectTest, ADatabaseCutBetweenTwoChunksReplacesTheFileOnlyWhenTheUserAgrees)
{
    SetInsideEditor(true);
    DBSystem->FormatVersion = 2003;
    DBCommonEvent->SetCount(4);
    ASSERT_TRUE(DataBase.SaveToProject());
    const std::string good = StoredFile();
    const std::string fileName = (Project / "TOV_RT.zyd").string();
    for (const auto& [id, span] : ChunkSpans(good)) {
        if (span.End == good.size())
            continue;
        SCOPED_TRACE(id);
        const std::string cut = good.substr(0, span.End);
        WriteFileBytes(fileName, cut);
        DataBase.LoadFromProject();
        EXPECT_TRUE(DataBase.LoadFailed);
        EXPECT_EQ(DataBase.LoadError, "Le fichier « " + fileName + " » est incomplet ou endommagé.");
        TMessageBoxScript boxes({IDNO});
        EXPECT_FALSE(DataBase.SaveToProject());
        EXPECT_EQ(boxes.Shown.size(), 2u);
        EXPECT_EQ(StoredFile(), cut);
    }
}

TEST_F(ProjectTest, AFailedSaveRaisesAndLeavesTheOldFileWhole)
{
    DBSystem->FormatVersion = 2003;
    ASSERT_TRUE(DataBase.SaveToProject());
    const std::string good = StoredFile();
    const int64_t size = DataBase.FileSize, age = DataBase.FileAge;
    const std::string fileName = (Project / "TOV_RT.zyd").string();
    // Many times larger than the old file, so that the limits below break it off.
    DBPlayer->SetCount(50);
    const struct {
        const char* Name;
        std::function<void()> Save;
    } cases[] = {
        {"the disk is full",
         [&] {
             TFileSizeLimit limit(0);
             DataBase.SaveToProject();
         }},
        {"the disk fills midway",
         [&] {
             TFileSizeLimit limit(good.size());
             DataBase.SaveToProject();
         }},
        {"the project folder is the old file",
         [&] {
             ProjectFolder = fileName + "/";
             DataBase.SaveToProject();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Save();
            ADD_FAILURE() << "the save should fail";
        } catch (const Exception& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("Impossible d'enregistrer le fichier « " + fileName, 0), 0u) << message;
        }
        ProjectFolder = Project.string() + "/";
        EXPECT_TRUE(SameBytes(StoredFile(), good));
        EXPECT_EQ(FolderNames(Project), (std::vector<std::string>{"TOV_RT.exe", "TOV_RT.zyd"}));
        // The reload cache still describes the file on the disk.
        EXPECT_EQ(DataBase.FileSize, size);
        EXPECT_EQ(DataBase.FileAge, age);
        EXPECT_FALSE(DataBase.LoadFailed);
    }

    EXPECT_TRUE(DataBase.SaveToProject());
    DataBase.Reset();
    DataBase.LoadFromProject();
    EXPECT_EQ(DBPlayer->Count(), 50);
}

TEST_F(ProjectTest, AProjectOfTheEarlierEditionIsConvertedOnItsFirstSave)
{
    fs::create_directories(Project / "frame");  // already there, in another case
    TMessageBoxScript boxes({IDNO, IDYES});
    EXPECT_FALSE(DataBase.SaveToProject());
    EXPECT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Flags, static_cast<uint32_t>(MB_YESNO | MB_ICONWARNING));
    EXPECT_EQ(boxes.Shown[0].Text.rfind("Les données du projet seront converties du format Tovrel Classic", 0), 0u);
    EXPECT_EQ(boxes.Texts()[1], kNotSaved);
    EXPECT_FALSE(fs::exists(Project / "TOV_RT.zyd"));
    EXPECT_FALSE(fs::exists(Project / "Battle2"));

    EXPECT_TRUE(DataBase.SaveToProject());
    EXPECT_EQ(boxes.Shown.size(), 3u);
    for (const char* folder : {"Battle2", "BattleCharSet", "BattleWeapon", "System2"})
        EXPECT_TRUE(fs::is_directory(Project / folder)) << folder;
    EXPECT_FALSE(fs::exists(Project / "Frame"));
    EXPECT_EQ(ReadFileBytes(Project / "TOV_RT.exe"), "new player");
    EXPECT_EQ(DBSystem->FormatVersion, 2003);
    DataBase.Reset();
    DataBase.LoadFromProject();
    EXPECT_EQ(DBSystem->FormatVersion, 2003);

    EXPECT_TRUE(DataBase.SaveToProject());
    EXPECT_EQ(boxes.Shown.size(), 3u);
}

TEST_F(ProjectTest, AFailedConversionWritesNothing)
{
    const struct {
        const char* Name;
        std::function<void(const fs::path&)> Break;
    } cases[] = {
        {"a folder cannot be made", [](const fs::path& project) { WriteFileBytes(project / "BattleCharSet", ""); }},
        {"no player template", [](const fs::path&) { fs::remove(fs::path(ProgramFolder()) / "TOV_RT.exe.dat"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Break(Project);
        TMessageBoxScript boxes({IDYES});
        EXPECT_FALSE(DataBase.SaveToProject());
        EXPECT_EQ(boxes.Texts().back(), kNotSaved);
        EXPECT_FALSE(fs::exists(Project / "TOV_RT.zyd"));
        EXPECT_EQ(DBSystem->FormatVersion, 2000);
    }
    EXPECT_EQ(ReadFileBytes(Project / "TOV_RT.exe"), "old player");
}

TEST_F(ProjectTest, ALaterFormatIsSavedAsTheCurrentOneWithoutAQuestion)
{
    TMessageBoxScript boxes;
    DBSystem->FormatVersion = 2005;
    EXPECT_TRUE(DataBase.SaveToProject());
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(DBSystem->FormatVersion, 2003);
    EXPECT_EQ(ReadFileBytes(Project / "TOV_RT.exe"), "old player");
}
