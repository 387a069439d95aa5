#pragma once
// The six battle command slots of a hero or a class, read and set at once.
#include <array>
#include <cstdint>

#include "TOV_RT/ZD_Player.h"

using TSlots = std::array<int32_t, 6>;

inline TSlots SlotsOf(const TZynBattlerItem& record)
{
    TSlots values{};
    for (int32_t slot = 0; slot < 6; ++slot)
        values[slot] = record.GetBattleCommand(slot);
    return values;
}

inline void SetSlots(TZynBattlerItem& record, const TSlots& values)
{
    for (int32_t slot = 0; slot < 6; ++slot)
        record.SetBattleCommand(slot, values[slot]);
}
