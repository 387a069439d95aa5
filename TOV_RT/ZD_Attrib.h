#pragma once
// Attributes: kinds of damage, with a multiplier for each resistance rank.
#include <cstdint>

#include "TOV_RT/Catalog.h"

class TZynAttribItem : public TCatalogItem {
public:
    explicit TZynAttribItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    uint8_t Magic = 0;  // 0 weapon, 1 magic
    // Damage in percent for ranks A to E.
    int32_t RankA = 0;
    int32_t RankB = 0;
    int32_t RankC = 0;
    int32_t RankD = 0;
    int32_t RankE = 0;
};

// Only GetItem is checked.
class TZynAttrib : public TCatalogOf<TZynAttribItem> {
public:
    TZynAttribItem* GetItem(int32_t index) const
    {
        return CheckedLookup(TCatalogOf::GetItem(index),
                             "Event script referenced an attribute that does not exist.");
    }
};
