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
        F::Block<&C::Terrains>(3),
        F::Block<&C::LowerFlags>(4, kPassable),
        F::Block<&C::UpperFlags>(5, kPassable),
        F::Integer<&C::WaterSequence>(11, 0),
        F::Integer<&C::WaterSpeed>(12, 0),
    };
    return fields;
}

const TCatalogVarData* TZynChipSetItem::GetVarData(int32_t id, bool loading) const
{
    if (!loading) {
        auto all = [](auto first, auto last, uint8_t value) {
            return std::all_of(first, last, [value](uint8_t b) { return b == value; });
        };
        bool atReset = false;
        switch (id) {
        case 3:
            atReset = true;
            for (int32_t i = 0; i < kLowerTiles; ++i)
                atReset = atReset && GetTerrain(i) == 1;
            break;
        case 4:
            atReset = all(LowerFlags.begin(), LowerFlags.end(), kPassable);
            break;
        case 5:
            // Upper tile 0 is not looked at.
            atReset = all(UpperFlags.begin() + 1, UpperFlags.end(), kPassable);
            break;
        }
        if (atReset)
            return nullptr;
    }
    return TCatalogItem::GetVarData(id, loading);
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
