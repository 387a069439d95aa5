/*
 * Holds a chip set's terrain numbers and passability flags as byte arrays, and decides when such
 * an array is still at its reset values. The field table uses that test to leave an array out, and
 * KeepsStoredBlock applies the same test to stored bytes. Reset and the test must therefore agree
 * on the values.
 */
#include "TOV_RT/ZD_ChipSet.h"

#include <algorithm>

namespace {

constexpr uint8_t kPassable = 15;

// Whether the tile array of chunk Id (3 to 5) holds its reset values.
bool TileArrayAtReset(int32_t id, const uint8_t* bytes)
{
    // The end pointer is exclusive.
    const auto all = [](const uint8_t* first, const uint8_t* last, uint8_t value) {
        return std::all_of(first, last, [value](uint8_t b) { return b == value; });
    };
    // No length is passed, so bytes must cover the whole array; for chunk 3 that is two bytes a
    // tile.
    switch (id) {
    case 3:
        for (int32_t i = 0; i < TZynChipSetItem::kLowerTiles; ++i)
            if (GetWordLE(bytes + 2 * i) != 1)
                return false;
        return true;
    case 4:
        return all(bytes, bytes + TZynChipSetItem::kLowerTiles, kPassable);
    case 5:
        // Upper tile 0 is not looked at.
        return all(bytes + 1, bytes + TZynChipSetItem::kUpperTiles, kPassable);
    default:
        return false;
    }
}

}  // namespace

const TCatalogFields& TZynChipSetItem::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynChipSetItem;
    // The tile arrays have one test function each because a test receives only the record, not the
    // chunk id.
    static const TCatalogFields fields{
        F::String<&C::Name>(1, true),
        F::String<&C::PictureName>(2, true),
        F::Block<&C::Terrains>(3).LeftOutAt(&TerrainsAtReset),
        F::Block<&C::LowerFlags>(4, kPassable).LeftOutAt(&LowerFlagsAtReset),
        F::Block<&C::UpperFlags>(5, kPassable).LeftOutAt(&UpperFlagsAtReset),
        F::Integer<&C::WaterSequence>(11, 0),
        F::Integer<&C::WaterSpeed>(12, 0),
    };
    return fields;
}

bool TZynChipSetItem::TerrainsAtReset(const TCatalogBaseItem& record)
{
    return TileArrayAtReset(3, static_cast<const TZynChipSetItem&>(record).Terrains.data());
}

bool TZynChipSetItem::LowerFlagsAtReset(const TCatalogBaseItem& record)
{
    return TileArrayAtReset(4, static_cast<const TZynChipSetItem&>(record).LowerFlags.data());
}

bool TZynChipSetItem::UpperFlagsAtReset(const TCatalogBaseItem& record)
{
    return TileArrayAtReset(5, static_cast<const TZynChipSetItem&>(record).UpperFlags.data());
}

bool TZynChipSetItem::KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const
{
    // Chunk ids other than 3 to 5 never count as at reset, so this answers true for them.
    return !TileArrayAtReset(field.Id, reinterpret_cast<const uint8_t*>(stored.data()));
}

void TZynChipSetItem::Reset()
{
    // The base goes first, as the lines after it replace values it sets. Terrain 1 is written tile
    // by tile because it is the byte pair 1, 0; filling with the byte 1 would read back as 257.
    TCatalogItem::Reset();
    for (int32_t i = 0; i < kLowerTiles; ++i)
        SetTerrain(i, 1);
    UpperFlags[0] = 31;
}

int32_t TZynChipSetItem::GetTerrain(int32_t index) const
{
    // Tile 5 lies in bytes 10 and 11, low byte first. An index outside the array reads as 0.
    return index >= 0 && index < kLowerTiles ? GetWordLE(&Terrains[index * 2]) : 0;
}

void TZynChipSetItem::SetTerrain(int32_t index, int32_t value)
{
    // An index outside the array is ignored, and only the low 16 bits are kept: 65537 is stored as
    // 1.
    if (index >= 0 && index < kLowerTiles)
        SetWordLE(&Terrains[index * 2], static_cast<uint16_t>(value));
}

int32_t TZynChipSetItem::GetLowerFlags(int32_t index) const
{
    return index >= 0 && index < kLowerTiles ? LowerFlags[index] : 0;
}

void TZynChipSetItem::SetLowerFlags(int32_t index, int32_t value)
{
    // Only the low eight bits are kept, so 256 is stored as 0.
    if (index >= 0 && index < kLowerTiles)
        LowerFlags[index] = static_cast<uint8_t>(value);
}

int32_t TZynChipSetItem::GetUpperFlags(int32_t index) const
{
    return index >= 0 && index < kUpperTiles ? UpperFlags[index] : 0;
}

void TZynChipSetItem::SetUpperFlags(int32_t index, int32_t value)
{
    // Bounded by kUpperTiles, not kLowerTiles: the two layers have separate tile counts.
    if (index >= 0 && index < kUpperTiles)
        UpperFlags[index] = static_cast<uint8_t>(value);
}
