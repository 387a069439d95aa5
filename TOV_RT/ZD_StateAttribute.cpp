#include "TOV_RT/ZD_StateAttribute.h"

#include <algorithm>

#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/ZD_Attrib.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Job.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_Skill.h"
#include "TOV_RT/ZD_Status.h"

namespace {

// How far an array indexed by the table's ids reaches: its largest id, which is its count only
// when the ids leave no gaps (a database made elsewhere may leave some).
size_t IdBlockLimit(const TCatalog& table)
{
    return table.Count() > 0 ? static_cast<size_t>(table.IdAt(table.Count() - 1)) : 0;
}

void TrimIdBlock(std::string& block, int32_t& count, const TCatalog* table, uint8_t fill)
{
    size_t size = block.size();
    // Without a database no table limits the array. Cut first, so that no fill the cut
    // exposes stays for the next save to take off.
    if (table)
        size = std::min(size, IdBlockLimit(*table));
    while (size > 0 && static_cast<uint8_t>(block[size - 1]) == fill)
        --size;
    SetBlockCount(block, count, static_cast<int32_t>(size), 1, fill);
}

}  // namespace

void TZynStateAttributeItem::SaveToStream(TMemoryStream& stream)
{
    FitToTables();
    TCatalogItem::SaveToStream(stream);
}

void TZynStateAttributeItem::FitToTables()
{
    TrimIdBlock(Conditions, ConditionCount, DBStatus, FStateFill);
    TrimIdBlock(Attributes, AttributeCount, DBAttrib, FAttributeFill);
}

uint64_t TZynStateAttributeItem::EncodingContext() const
{
    const auto limit = [](const TCatalog* table) {
        return table ? static_cast<uint32_t>(IdBlockLimit(*table)) : UINT32_MAX;
    };
    return (uint64_t{limit(DBStatus)} << 32) | limit(DBAttrib);
}

bool TZynStateAttributeItem::KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const
{
    auto& self = const_cast<TZynStateAttributeItem&>(*this);
    const bool conditions = field.Place(self) == &Conditions;
    if (!conditions && field.Place(self) != &Attributes)
        return true;
    const TCatalog* table = conditions ? static_cast<const TCatalog*>(DBStatus) : DBAttrib;
    const auto fill = static_cast<char>(conditions ? FStateFill : FAttributeFill);
    return (!table || stored.size() <= IdBlockLimit(*table)) &&
           (stored.empty() || stored.back() != fill);
}

void TZynStateAttributeItem::SetConditionCount(int32_t count)
{
    SetBlockCount(Conditions, ConditionCount, count, 1, FStateFill);
}

int32_t TZynStateAttributeItem::GetCondition(int32_t id) const
{
    return GetBlockEntry(Conditions, id - 1, 1, FStateFill);
}

void TZynStateAttributeItem::SetCondition(int32_t id, int32_t value)
{
    SetBlockEntry(Conditions, id - 1, 1, value);
}

void TZynStateAttributeItem::SetAttributeCount(int32_t count)
{
    SetBlockCount(Attributes, AttributeCount, count, 1, FAttributeFill);
}

int32_t TZynStateAttributeItem::GetAttribute(int32_t id) const
{
    return GetBlockEntry(Attributes, id - 1, 1, FAttributeFill);
}

void TZynStateAttributeItem::SetAttribute(int32_t id, int32_t value)
{
    SetBlockEntry(Attributes, id - 1, 1, value);
}

void FitIdArraysToTables()
{
    for (TCatalog* records : std::initializer_list<TCatalog*>{DBPlayer, DBSkill, DBItem, DBMonster, DBJob})
        if (records)
            records->FitToContext([](TCatalogItem& record) { static_cast<TZynStateAttributeItem&>(record).FitToTables(); });
}
