/*
 * Fits the record's byte arrays to the size of their tables before a save and gives access to
 * single entries by id. ForEachCutArray picks the arrays for both the fitting and the encoding
 * context, and KeepsStoredBlock applies the same two limits to a block already stored.
 */
#include "TOV_RT/ZD_StateAttribute.h"

#include <algorithm>

#include "TOV_RT/ZD_IdArrays.h"

namespace {

// The arrays of the record that a save cuts to their tables, each with its block and count.
template <class TVisit>
void ForEachCutArray(const TZynStateAttributeItem& record, const TVisit& visit)
{
    // Place and CountData are given a non-const record. FitToTables alone writes through the
    // result; the visitor of the const EncodingContext ignores block and count.
    auto& self = const_cast<TZynStateAttributeItem&>(record);
    for (const TCatalogVarData* field : record.GetFields().VariableBlocks())
        if (const TIdArray* array = IdArrayOf(*field); array && array->CutOnSave)
            visit(*array, *static_cast<std::string*>(field->Place(self)),
                  *static_cast<int32_t*>(field->CountData(self, field->Index)));
}

}  // namespace

void TZynStateAttributeItem::SaveToStream(TMemoryStream& stream)
{
    // This must come before the base call, which would otherwise write the uncut arrays.
    FitToTables();
    TCatalogItem::SaveToStream(stream);
}

void TZynStateAttributeItem::FitToTables()
{
    ForEachCutArray(*this, [](const TIdArray& array, std::string& block, int32_t& count) {
        // Cut first, so that no fill the cut exposes stays for the next save to take off.
        size_t size = std::min(block.size(), array.Limit());
        // With limit 5 and fill 1, the bytes 2 1 3 1 1 1 are cut to five and then trimmed to 2 1
        // 3. A fill before the last other value stays, since positions are ids.
        while (size > 0 && static_cast<uint8_t>(block[size - 1]) == array.Fill)
            --size;
        SetBlockCount(block, count, static_cast<int32_t>(size), 1, array.Fill);
    });
}

uint64_t TZynStateAttributeItem::EncodingContext() const
{
    uint64_t context = 0;
    ForEachCutArray(*this, [&context](const TIdArray& array, std::string&, int32_t&) {
        // The shift makes order count: limits 10 and 20 give another context than 20 and 10.
        context = (context << 32) ^ static_cast<uint32_t>(std::min<size_t>(array.Limit(), UINT32_MAX));
    });
    return context;
}

bool TZynStateAttributeItem::KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const
{
    const TIdArray* array = IdArrayOf(field);
    if (!array || !array->CutOnSave)
        return true;
    // The empty test comes first because back() needs at least one byte.
    return stored.size() <= array->Limit() && (stored.empty() || static_cast<uint8_t>(stored.back()) != array->Fill);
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
