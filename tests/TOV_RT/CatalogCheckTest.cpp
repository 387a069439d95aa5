#include "TOV_RT/CatalogCheck.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/ZD_DataBase.h"
#include "tests/TOV_RT/ListReadings.h"
#include "tests/TOV_RT/RecordBytes.h"
#include "tests/TOV_RT/RecordFill.h"

namespace {

using TChunk = std::pair<int32_t, std::string>;

std::string IntegerBytes(int32_t value)
{
    TMemoryStream stream;
    WriteInteger(stream, value);
    return stream.TakeBytes();
}

// A record's chunks, and the record they make again.
std::vector<TChunk> ChunksOf(const std::string& record)
{
    TMemoryStream stream(record);
    std::vector<TChunk> chunks;
    for (int32_t id = ReadInteger(stream); id != 0; id = ReadInteger(stream)) {
        const int32_t size = ReadLength(stream);
        chunks.emplace_back(id, std::string(stream.ReadView(size)));
    }
    return chunks;
}

std::string RecordOf(const std::vector<TChunk>& chunks)
{
    std::string record;
    for (const auto& [id, data] : chunks)
        record += ChunkBytes(id, data);
    return record + '\0';
}

// A list's records with their ids, after its count.
std::vector<TChunk> RecordsOf(const std::string& list)
{
    TMemoryStream stream(list);
    std::vector<TChunk> records;
    for (int32_t count = ReadInteger(stream); count > 0; --count) {
        const int32_t id = ReadInteger(stream);
        const size_t start = stream.Position();
        for (int32_t chunk = ReadInteger(stream); chunk != 0; chunk = ReadInteger(stream))
            stream.Skip(ReadLength(stream));
        records.emplace_back(id, list.substr(start, stream.Position() - start));
    }
    return records;
}

std::string ListOf(const std::vector<TChunk>& records)
{
    std::string list = IntegerBytes(static_cast<int32_t>(records.size()));
    for (const auto& [id, record] : records)
        list += IntegerBytes(id) + record;
    return list;
}

// Records as another tool may have written them: each way a record's bytes can differ from
// what saving it writes, applied to every chunk of the record (Record, a record of Shape's
// class) and, through nested lists and records, to the records inside it.
void Variants(TCatalogBaseItem& shape, const std::string& record, const std::function<void(std::string)>& take)
{
    const std::vector<TChunk> chunks = ChunksOf(record);
    const auto with = [&](const std::function<void(std::vector<TChunk>&)>& change) {
        std::vector<TChunk> changed = chunks;
        change(changed);
        take(RecordOf(changed));
    };
    for (size_t at = 0; at < chunks.size(); ++at) {
        const auto& [id, data] = chunks[at];
        with([&](auto& c) { c.insert(c.begin() + at, c[at]); });                    // repeated
        with([&](auto& c) { c.erase(c.begin() + at); });                            // missing
        with([&](auto& c) { c[at].second += '\x01'; });                             // a byte longer
        with([&](auto& c) { c[at].second = "\x80" + c[at].second; });               // leading empty group
        with([&](auto& c) { c[at].second = std::string("\x80\xFF\x81\x9D", 4); });  // code-page bytes
        with([&](auto& c) { c[at].second.clear(); });                               // empty
        if (at + 1 < chunks.size())
            with([&](auto& c) { std::swap(c[at], c[at + 1]); });                    // out of order
        if (!data.empty()) {
            with([&](auto& c) { c[at].second.pop_back(); });  // a byte shorter
            with([&](auto& c) { ++c[at].second.back(); });    // another value
        }
        // The size in two bytes.
        std::string longSize = RecordOf({chunks.begin(), chunks.begin() + at});
        longSize.pop_back();
        longSize += IntegerBytes(id) + "\x80" + IntegerBytes(static_cast<int32_t>(data.size())) + data;
        take(longSize + RecordOf({chunks.begin() + at + 1, chunks.end()}));

        const TCatalogVarData* field = shape.GetFields().Find(id);
        if (!field)
            continue;
        const auto inside = [&](const std::string& changed) {
            with([&](auto& c) { c[at].second = changed; });
        };
        if (field->Kind == TCatalogKind::List) {
            auto& list = *static_cast<TCatalog*>(field->Place(shape));
            std::vector<TChunk> records = RecordsOf(data);
            inside("\x80" + data);  // a count in two bytes
            if (records.empty())
                continue;
            auto changed = records;
            changed.push_back(records.back());  // a repeated id
            inside(ListOf(changed));
            changed = records;
            changed.front().first = records.back().first + 1;  // ids out of order
            inside(ListOf(changed));
            changed = records;
            changed.front().first = -1;  // an id in five bytes
            inside(ListOf(changed));
            if (list.Count() > 0)
                Variants(*list.GetItem(0), records.front().second, [&](std::string nested) {
                    auto one = records;
                    one.front().second = std::move(nested);
                    inside(ListOf(one));
                });
        } else if (field->Kind == TCatalogKind::Record) {
            Variants(*static_cast<TCatalogBaseItem*>(field->Place(shape)), data, inside);
        }
    }
    // Fields left out stored at their defaults, and chunks the class does not describe.
    for (const TCatalogVarData& field : shape.GetFields()) {
        std::string stored;
        switch (field.Kind) {
        case TCatalogKind::Integer:
            stored = IntegerBytes(field.IntDefault);
            break;
        case TCatalogKind::Byte:
            stored = std::string(1, static_cast<char>(field.ByteDefault));
            break;
        case TCatalogKind::Float:
            stored = std::string(8, '\0');
            break;
        default:
            break;
        }
        size_t at = 0;
        while (at < chunks.size() && chunks[at].first < field.Id)
            ++at;
        if (at < chunks.size() && chunks[at].first == field.Id)
            continue;
        for (const TChunk& chunk : {TChunk{field.Id, stored}, TChunk{field.Id + 1000, "x"}}) {
            std::vector<TChunk> added = chunks;
            added.insert(added.begin() + at, chunk);
            take(RecordOf(added));
        }
    }
    take(record.substr(0, record.size() - 1) + "\x80" + '\0');  // the end byte in two bytes
}

struct TClassRun {
    int32_t Checked = 0;
    int32_t SavedAsStored = 0;
};

// Record: the bytes of one record of L's class. The check answers true only when decoding and
// saving the record gives back the bytes, and a list read lazily saves as one decoded whole.
template <class L>
void CompareWithDecoding(const std::string& record, TClassRun& run)
{
    // Saves check only the classes they follow.
    const TStoredRecordCheck check(std::make_unique<typename L::TItemType>(0));
    TMemoryStream stream(record);
    const bool savesAsStored = L::Layout()->SavedByTable && check.SavesAsStored(stream);
    const std::string list = "\x01\x01" + record;
    const TListReading decoded = ReadList(&MakeList<L>, list, TListRead::DecodeAll);
    const TListReading checked = ReadList(&MakeList<L>, list, TListRead::Check);
    ASSERT_EQ(checked.End, decoded.End) << HexBytes(record);
    if (!decoded.End || *decoded.End != list.size()) {
        EXPECT_FALSE(savesAsStored && decoded.End) << HexBytes(record);
        return;
    }
    ++run.Checked;
    ASSERT_TRUE(SameBytes(checked.Saved, decoded.Saved)) << HexBytes(record);
    if (savesAsStored) {
        ++run.SavedAsStored;
        ASSERT_TRUE(SameBytes(decoded.Saved, list)) << HexBytes(record);
    }
}

// Sure: whether the check answers for the records of L's class (those whose load or save is
// more than their table's and what the class tells of it are always decoded).
template <class L>
void CheckClass(bool sure)
{
    SCOPED_TRACE(typeid(L).name());
    std::vector<std::unique_ptr<typename L::TItemType>> records;
    for (int32_t seed = 0; seed < 3; ++seed) {
        records.push_back(std::make_unique<typename L::TItemType>(1));
        if (seed > 0)
            FillEveryField(*records.back(), seed);
    }
    TClassRun canonical;
    for (auto& record : records)
        CompareWithDecoding<L>(SaveBytes(*record), canonical);
    // Records as saving writes them: the check is sure of each.
    EXPECT_EQ(canonical.Checked, 3);
    EXPECT_EQ(canonical.SavedAsStored, sure ? 3 : 0);
    TClassRun variants;
    for (auto& record : records)
        Variants(*record, SaveBytes(*record), [&](std::string bytes) { CompareWithDecoding<L>(bytes, variants); });
    EXPECT_GT(variants.Checked, 20);
}

}  // namespace

TEST(CatalogCheck, TheCheckIsSureOnlyOfBytesThatDecodingAndSavingGiveBack)
{
    TZynDataBase database;
    CheckClass<TZynPlayer>(true);
    CheckClass<TZynSkill>(true);
    CheckClass<TZynItem>(true);
    CheckClass<TZynMonster>(true);
    CheckClass<TZynGround>(true);
    CheckClass<TZynAttrib>(true);
    CheckClass<TZynSwitch>(true);
    CheckClass<TZynVariable>(true);
    CheckClass<TZynJob>(true);
    CheckClass<TZynAnimation2>(true);
    CheckClass<TZynMonGroup>(true);
    CheckClass<TZynChipSet>(true);
    CheckClass<TZynCommonEvent>(true);
    // Their load is more than their table's.
    CheckClass<TZynStatus>(false);
    CheckClass<TZynAnimation>(false);
}

// The arrays of states and attributes are cut to the tables of the database when saved: bytes
// that hold more, or a trailing fill, are not saved as they are.
TEST(CatalogCheck, StateAndAttributeArraysFollowTheDatabase)
{
    TZynDataBase database;
    DBStatus->SetCount(2);
    TZynPlayerItem hero(1);
    hero.SetConditionCount(2);
    hero.SetCondition(1, 4);
    hero.SetCondition(2, 0);
    const std::string twoStates = SaveBytes(hero);
    const TStoredRecordCheck check(std::make_unique<TZynPlayerItem>(0));
    TMemoryStream stream(twoStates);
    EXPECT_TRUE(check.SavesAsStored(stream));
    for (const int32_t states : {1, 3}) {
        DBStatus->SetCount(states);
        TClassRun run;
        CompareWithDecoding<TZynPlayer>(twoStates, run);
        EXPECT_EQ(run.SavedAsStored, states == 3 ? 1 : 0);
    }
    std::vector<TChunk> chunks = ChunksOf(twoStates);
    TClassRun run;
    for (TChunk& chunk : chunks)
        if (chunk.second == std::string("\x04\x00", 2)) {
            chunk.second = std::string("\x04\x02", 2);  // a trailing fill
            CompareWithDecoding<TZynPlayer>(RecordOf(chunks), run);
        }
    EXPECT_EQ(run.Checked, 1);
    EXPECT_EQ(run.SavedAsStored, 0);
}

// One check serves the records of a table in turn: lists and records whose bytes repeat some
// found to save as stored are answered at once, and whatever differs from them is still read.
TEST(CatalogCheck, OneCheckAnswersRepeatedBytesAsTheFirstTime)
{
    TZynAnimation2Item shape(1);
    shape.Poses->Reset(3);
    for (int32_t i = 0; i < 3; ++i)
        shape.Poses->GetItem(i)->PictureName = "Guerrier";
    const std::string canonical = SaveBytes(shape);
    // The pose at Index stores its kind at its default, which saving leaves out.
    const auto withKindStored = [&](size_t index) {
        std::vector<TChunk> chunks = ChunksOf(canonical);
        TChunk& poses = *std::find_if(chunks.begin(), chunks.end(), [](const TChunk& c) { return c.first == 10; });
        std::vector<TChunk> records = RecordsOf(poses.second);
        std::vector<TChunk> pose = ChunksOf(records[index].second);
        pose.emplace_back(4, IntegerBytes(0));
        records[index].second = RecordOf(pose);
        poses.second = ListOf(records);
        return RecordOf(chunks);
    };
    const struct {
        const char* Name;
        std::string Record;
        bool Saves;
    } cases[] = {
        {"canonical", canonical, true},
        {"the same again", canonical, true},
        {"its last pose not", withKindStored(2), false},
        {"its first pose not", withKindStored(0), false},
        {"canonical once more", canonical, true},
        {"after a chunk of a negative id", ChunkBytes(-1, "") + canonical, false},
    };
    const TStoredRecordCheck check(std::make_unique<TZynAnimation2Item>(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream(c.Record);
        EXPECT_EQ(check.SavesAsStored(stream), c.Saves);
        const std::string list = "\x01\x01" + c.Record;
        EXPECT_EQ(SameBytes(ReadList(&MakeList<TZynAnimation2>, list, TListRead::DecodeAll).Saved, list), c.Saves);
    }
}
