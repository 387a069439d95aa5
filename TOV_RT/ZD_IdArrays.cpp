#include "TOV_RT/ZD_IdArrays.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/ZD_Attrib.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Job.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_Skill.h"
#include "TOV_RT/ZD_Status.h"

namespace {

using TIndex = TIdArray::TIndex;

template <auto& Global>
TCatalog* TableOf()
{
    return Global;
}

template <class TRecord>
std::unique_ptr<TCatalogItem> MakeRecordOf()
{
    return std::make_unique<TRecord>(0);
}

// The array of chunk Chunk in the records of class TRecord that the table at Records holds.
template <class TRecord, auto& Records>
TIdArray ArrayOf(int32_t chunk, TCatalog* (*table)(), TIndex index, int32_t first = 0, uint8_t fill = 0,
                 bool cutOnSave = false)
{
    const TCatalogVarData* field = TRecord(0).GetFields().Find(chunk);
    TOV_ASSERT(field && field->Kind == (index == TIndex::ById ? TCatalogKind::VariableBlock : TCatalogKind::List));
    return {&TableOf<Records>, field, &MakeRecordOf<TRecord>, table, index, first, fill, cutOnSave};
}

template <class TRecord, auto& Records>
TIdArray Bytes(int32_t chunk, TCatalog* (*table)(), int32_t first, uint8_t fill, bool cutOnSave = false)
{
    return ArrayOf<TRecord, Records>(chunk, table, TIndex::ById, first, fill, cutOnSave);
}

template <class TRecord, auto& Records>
TIdArray ByPosition(int32_t chunk, TCatalog* (*table)())
{
    return ArrayOf<TRecord, Records>(chunk, table, TIndex::ByPosition);
}

constexpr bool kCutOnSave = true;

// Where each id made lands in the array: its entry, or its list position once the ids before
// it came in.
std::vector<size_t> PlacesOf(const TIdArray& array, const TCatalog& table, std::span<const int32_t> ids)
{
    std::vector<size_t> places;
    places.reserve(ids.size());
    for (const int32_t id : ids) {
        if (array.Index == TIndex::ByPosition)
            places.push_back(static_cast<size_t>(table.PositionFor(id)) + places.size());
        else if (id >= array.First)
            places.push_back(static_cast<size_t>(id - array.First));
    }
    return places;
}

void FitRecord(const TIdArray& array, TCatalogBaseItem& record, size_t keep, std::span<const size_t> places)
{
    const TCatalogVarData& field = *array.Field;
    void* place = field.Place(record);
    if (array.Index == TIndex::ByPosition) {
        auto& list = *static_cast<TCatalog*>(place);
        while (static_cast<size_t>(list.Count()) > keep)
            list.Delete(list.IdAt(list.Count() - 1));
        // The places rise; one past the list's end is read as the default already.
        for (const size_t position : places) {
            if (position >= static_cast<size_t>(list.Count()))
                break;
            list.InsertBefore(static_cast<int32_t>(position));
        }
        return;
    }
    auto& block = *static_cast<std::string*>(place);
    int32_t& count = *static_cast<int32_t*>(field.CountData(record, field.Index));
    const size_t entries = std::min(block.size() / field.Size, keep);
    SetBlockCount(block, count, static_cast<int32_t>(entries), field.Size, array.Fill);
    for (const size_t entry : places) {
        if (entry >= entries)
            break;
        SetBlockEntry(block, static_cast<int32_t>(entry), field.Size, array.Fill);
    }
}

}  // namespace

size_t TIdArray::Limit() const
{
    const TCatalog* table = Table();
    if (!table)
        return SIZE_MAX;
    if (Index == TIndex::ByPosition)
        return static_cast<size_t>(table->Count());
    const int32_t largest = table->Count() > 0 ? table->IdAt(table->Count() - 1) : 0;
    return static_cast<size_t>(std::max(largest - First + 1, 0));
}

size_t TIdArray::Entries(const TCatalogBaseItem& record) const
{
    void* place = Field->Place(const_cast<TCatalogBaseItem&>(record));
    if (Index == TIndex::ByPosition)
        return static_cast<size_t>(static_cast<const TCatalog*>(place)->Count());
    return static_cast<const std::string*>(place)->size() / Field->Size;
}

std::span<const TIdArray> IdArrays()
{
    using P = TZynPlayerItem;
    using J = TZynJobItem;
    using M = TZynMonsterItem;
    using I = TZynItemItem;
    using S = TZynSkillItem;
    static const std::array kArrays{
        // Who may use an item: by hero id, or by class, entry 0 standing for heroes without one.
        Bytes<I, DBItem>(62, &TableOf<DBPlayer>, 1, 1),
        Bytes<I, DBItem>(73, &TableOf<DBJob>, 0, 1),
        // How each hero shows a weapon or a skill in battle.
        ByPosition<I, DBItem>(70, &TableOf<DBPlayer>),
        ByPosition<S, DBSkill>(50, &TableOf<DBPlayer>),
        // Resistance ranks of heroes, classes and enemies, and the marks of items and skills, per
        // state and per attribute.
        Bytes<P, DBPlayer>(72, &TableOf<DBStatus>, 1, TZynBattlerItem::kDefaultRank, kCutOnSave),
        Bytes<P, DBPlayer>(74, &TableOf<DBAttrib>, 1, TZynBattlerItem::kDefaultRank, kCutOnSave),
        Bytes<J, DBJob>(72, &TableOf<DBStatus>, 1, TZynBattlerItem::kDefaultRank, kCutOnSave),
        Bytes<J, DBJob>(74, &TableOf<DBAttrib>, 1, TZynBattlerItem::kDefaultRank, kCutOnSave),
        Bytes<M, DBMonster>(32, &TableOf<DBStatus>, 1, 1, kCutOnSave),
        Bytes<M, DBMonster>(34, &TableOf<DBAttrib>, 1, 2, kCutOnSave),
        Bytes<I, DBItem>(64, &TableOf<DBStatus>, 1, 0, kCutOnSave),
        Bytes<I, DBItem>(66, &TableOf<DBAttrib>, 1, 0, kCutOnSave),
        Bytes<S, DBSkill>(42, &TableOf<DBStatus>, 1, 0, kCutOnSave),
        Bytes<S, DBSkill>(44, &TableOf<DBAttrib>, 1, 0, kCutOnSave),
        // The terrains a monster group is met on.
        Bytes<TZynMonGroupItem, DBMonGroup>(5, &TableOf<DBGround>, 1, 1),
    };
    return kArrays;
}

const TIdArray* IdArrayOf(const TCatalogVarData& field)
{
    for (const TIdArray& array : IdArrays())
        if (array.Field == &field)
            return &array;
    return nullptr;
}

void GiveNewIdsTheirDefaults(const TCatalog& table, std::span<const int32_t> ids)
{
    // The arrays Table indexes, by the table of records that keeps them: each table read once.
    struct TFit {
        const TIdArray* Array;
        size_t Keep;
        std::vector<size_t> Places;
        // Entries from there on change; a record whose array ends before stays as it is.
        size_t FirstChanged;
    };
    std::vector<const TIdArray*> arrays;
    for (const TIdArray& array : IdArrays())
        if (array.Table() == &table && array.Records())
            arrays.push_back(&array);
    while (!arrays.empty()) {
        TCatalog* records = arrays.front()->Records();
        std::vector<TFit> fits;
        std::vector<int32_t> chunks;
        std::erase_if(arrays, [&](const TIdArray* array) {
            if (array->Records() != records)
                return false;
            const size_t keep = array->Limit();
            std::vector<size_t> places = PlacesOf(*array, table, ids);
            const size_t firstChanged = places.empty() ? keep : std::min(places.front(), keep);
            fits.push_back({array, keep, std::move(places), firstChanged});
            chunks.push_back(array->Field->Id);
            return true;
        });
        const std::unique_ptr<TCatalogItem> scratch = fits.front().Array->MakeRecord();
        for (int32_t i = 0; i < records->Count(); ++i) {
            const TCatalogItem& fields = records->FieldsAt(i, chunks, *scratch);
            for (const TFit& fit : fits)
                if (fit.Array->Entries(fields) > fit.FirstChanged)
                    FitRecord(*fit.Array, *records->GetItem(i), fit.Keep, fit.Places);
        }
    }
}
