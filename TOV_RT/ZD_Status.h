#pragma once
// States (conditions) that battles put on heroes and enemies.
#include <cstdint>
#include <string>

#include "TOV_RT/Catalog.h"

class TZynStatusItem : public TCatalogItem {
public:
    explicit TZynStatusItem(int32_t id) : TCatalogItem(id) { Reset(); }
    // State 1 resets to other values than the stored defaults (persistent, colour 5, priority
    // 100, no action allowed); its colour and priority are therefore always stored.
    const TCatalogFields& GetFields() const override;
    // State 1 drops its texts 53 and 54.
    void LoadFromStream(TMemoryStream& stream) override;
    static constexpr bool kLoadReadsNameByTable = true;

    uint8_t Persistent = 0;
    int32_t Color = 0;
    int32_t Priority = 0;
    uint8_t Effect = 0;  // 0 none, 1 no action, 2 attacks enemies at random, 3 attacks allies
    // Affliction in percent for ranks A to E.
    int32_t RankA = 0;
    int32_t RankB = 0;
    int32_t RankC = 0;
    int32_t RankD = 0;
    int32_t RankE = 0;
    int32_t TurnLimit = 0;
    int32_t TurnEndChance = 0;
    int32_t HitEndChance = 0;
    int32_t ParameterChange = 0;  // 0 halved, 1 doubled, 2 unchanged
    uint8_t AltersAttack = 0;
    uint8_t AltersIntelligence = 0;
    uint8_t AltersDefence = 0;
    uint8_t AltersAgility = 0;
    int32_t SuccessChance = 0;
    uint8_t AvoidsAttacks = 0;
    uint8_t ReflectsSkills = 0;
    uint8_t LocksEquipment = 0;
    int32_t BattlePose = 0;
    uint8_t LimitsAttackSkills = 0;
    int32_t AttackSkillLimit = 0;
    uint8_t LimitsIntelligenceSkills = 0;
    int32_t IntelligenceSkillLimit = 0;
    int32_t HPChangeKind = 0;  // 0 damage, 1 recovery, 2 none
    int32_t MPChangeKind = 0;
    // Kept as read (chunks 51 to 55).
    std::string Extra51;
    std::string Extra52;
    std::string Extra53;
    std::string Extra54;
    std::string Extra55;
    int32_t BattleHPPercent = 0;
    int32_t BattleHPPoints = 0;
    // On the map, MapHPPoints every MapHPSteps steps; the same for MP.
    int32_t MapHPSteps = 0;
    int32_t MapHPPoints = 0;
    int32_t BattleMPPercent = 0;
    int32_t BattleMPPoints = 0;
    int32_t MapMPSteps = 0;
    int32_t MapMPPoints = 0;
};

class TZynStatus : public TCheckedCatalogOf<TZynStatusItem> {
public:
    TZynStatus() : TCheckedCatalogOf("Invalid condition assignment.") {}
};
