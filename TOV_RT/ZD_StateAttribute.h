#pragma once
// The per-state and per-attribute byte arrays of heroes, classes, enemies, items and skills:
// resistance ranks (0 to 4 for A to E) or flags. Byte i stands for id i + 1; each array is
// stored as a count chunk and a variable block.
#include <cstdint>
#include <string>
#include <string_view>

#include "TOV_RT/Catalog.h"

class TZynStateAttributeItem : public TCatalogItem {
public:
    // Fills are the values of new entries and of reads outside an array.
    TZynStateAttributeItem(int32_t id, uint8_t stateFill, uint8_t attributeFill)
        : TCatalogItem(id), FStateFill(stateFill), FAttributeFill(attributeFill) {}

    // Before the record is saved its arrays are fitted to the tables, so that a second save
    // changes nothing.
    void SaveToStream(TMemoryStream& stream) override;
    // Cuts each array to the largest id of its table, then takes off its trailing fill (the
    // arrays that IdArrays says a save cuts).
    void FitToTables();
    // The arrays are cut to the states and attributes of the database.
    uint64_t EncodingContext() const override;
    // Saving is the table's but for that cut, which KeepsStoredBlock tells.
    using TSavedByTableWith = TZynStateAttributeItem;
    bool KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const override;

    // Resize (new entries take the fill), read (the fill outside 1..count) and write (ignored
    // outside) by 1-based id.
    void SetConditionCount(int32_t count);
    int32_t GetCondition(int32_t id) const;
    void SetCondition(int32_t id, int32_t value);
    void SetAttributeCount(int32_t count);
    int32_t GetAttribute(int32_t id) const;
    void SetAttribute(int32_t id, int32_t value);

    int32_t ConditionCount = 0;
    std::string Conditions;
    int32_t AttributeCount = 0;
    std::string Attributes;

private:
    uint8_t FStateFill;
    uint8_t FAttributeFill;
};
