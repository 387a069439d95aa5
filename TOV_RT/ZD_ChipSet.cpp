#include "TOV_RT/ZD_ChipSet.h"

#include <algorithm>

namespace {

constexpr uint8_t kPassable = 15;

}  // namespace

const TCatalogFields& TZynChipSetItem::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynChipSetItem;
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
    const auto& chipSet = static_cast<const TZynChipSetItem&>(record);
    for (int32_t i = 0; i < kLowerTiles; ++i)
        if (chipSet.GetTerrain(i) != 1)
            return false;
    return true;
}

bool TZynChipSetItem::LowerFlagsAtReset(const TCatalogBaseItem& record)
{
    const auto& flags = static_cast<const TZynChipSetItem&>(record).LowerFlags;
    return std::all_of(flags.begin(), flags.end(), [](uint8_t b) { return b == kPassable; });
}

bool TZynChipSetItem::UpperFlagsAtReset(const TCatalogBaseItem& record)
{
    // Upper tile 0 is not looked at.
    const auto& flags = static_cast<const TZynChipSetItem&>(record).UpperFlags;
    return std::all_of(flags.begin() + 1, flags.end(), [](uint8_t b) { return b == kPassable; });
}

void TZynChipSetItem::Reset()
{
    TCatalogItem::Reset();
    for (int32_t i = 0; i < kLowerTiles; ++i)
        SetTerrain(i, 1);
    UpperFlags[0] = 31;
}

int32_t TZynChipSetItem::GetTerrain(int32_t index) const
{
    return index >= 0 && index < kLowerTiles ? GetWordLE(&Terrains[index * 2]) : 0;
}

void TZynChipSetItem::SetTerrain(int32_t index, int32_t value)
{
    if (index >= 0 && index < kLowerTiles)
        SetWordLE(&Terrains[index * 2], static_cast<uint16_t>(value));
}

int32_t TZynChipSetItem::GetLowerFlags(int32_t index) const
{
    return index >= 0 && index < kLowerTiles ? LowerFlags[index] : 0;
}

void TZynChipSetItem::SetLowerFlags(int32_t index, int32_t value)
{
    if (index >= 0 && index < kLowerTiles)
        LowerFlags[index] = static_cast<uint8_t>(value);
}

int32_t TZynChipSetItem::GetUpperFlags(int32_t index) const
{
    return index >= 0 && index < kUpperTiles ? UpperFlags[index] : 0;
}

void TZynChipSetItem::SetUpperFlags(int32_t index, int32_t value)
{
    if (index >= 0 && index < kUpperTiles)
        UpperFlags[index] = static_cast<uint8_t>(value);
}
