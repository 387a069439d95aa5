#pragma once
// Common events: scripts of the database, started by a call, automatically or in parallel.
#include <cstdint>
#include <string>

#include "TOV_RT/ZD_Event.h"

class TZynCommonEventItem : public TZynBaseEventPageItem {
public:
    explicit TZynCommonEventItem(int32_t id) : TZynBaseEventPageItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    // "%.4d:%s" of the id and the name, "%.4d" when the name is empty.
    std::string GetDisplayName() const { return FormatDisplayName(Id, Name); }

    uint8_t Start = 0;  // 5 by a call, 3 automatic, 4 parallel process
    uint8_t NeedsSwitch = 0;
    int32_t SwitchId = 0;
};

class TZynCommonEvent : public TCheckedCatalogOf<TZynCommonEventItem> {
public:
    TZynCommonEvent()
        : TCheckedCatalogOf("Event script referenced a common event that does not exist.") {}
};
