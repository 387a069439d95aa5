#pragma once
// Classes: what a hero takes from his class.
#include <cstdint>
#include <memory>

#include "TOV_RT/ZD_Player.h"

class TZynJobLearningItem : public TZynPlayerLearningItem {
public:
    using TZynPlayerLearningItem::TZynPlayerLearningItem;
};

class TZynJobLearning : public TCatalogOf<TZynJobLearningItem> {};

// A class.
class TZynJobItem : public TZynBattlerItem {
public:
    explicit TZynJobItem(int32_t id) : TZynBattlerItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;
    // Battle command slots 0 to 5 to -1; the seventh slot keeps what it holds (0 in a new class).
    void Reset() override;

    std::unique_ptr<TZynJobLearning> Learning = std::make_unique<TZynJobLearning>();
    // Kept as read.
    std::string Extra2;
};

class TZynJob : public TCheckedCatalogOf<TZynJobItem> {
public:
    TZynJob() : TCheckedCatalogOf("Invalid job assignment.") {}
};
