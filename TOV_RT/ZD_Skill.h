#pragma once
// Skills.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Sound.h"
#include "TOV_RT/ZD_StateAttribute.h"

// A skill. Its state and attribute flags are 0 when not stored.
class TZynSkillItem : public TZynStateAttributeItem {
public:
    explicit TZynSkillItem(int32_t id) : TZynStateAttributeItem(id, 0, 0) { Reset(); }
    const TCatalogFields& GetFields() const override;

    std::string Description;
    uint8_t Type = 0;  // 0 normal, 1 teleport, 2 escape, 3 switch
    int32_t CostInPercent = 0;
    int32_t CostPercent = 0;
    int32_t Cost = 0;
    uint8_t Target = 0;  // 0 one enemy, 1 all enemies, 2 the caster, 3 one ally, 4 the party
    int32_t SwitchId = 0;
    int32_t AnimationId = 0;
    TZynSound Sound;
    uint8_t OnMap = 0;
    uint8_t InBattle = 0;
    int32_t StateMode = 0;  // 0 inflicts on enemies and removes from allies, 1 the reverse
    int32_t AttackInfluence = 0;
    int32_t IntelligenceInfluence = 0;
    int32_t Variance = 0;
    int32_t EffectRating = 0;
    int32_t SuccessChance = 0;
    uint8_t AffectsHP = 0;
    uint8_t AffectsMP = 0;
    uint8_t AffectsAttack = 0;
    uint8_t AffectsDefence = 0;
    uint8_t AffectsIntelligence = 0;
    uint8_t AffectsAgility = 0;
    uint8_t Absorbed = 0;
    uint8_t IgnoresDefence = 0;
    uint8_t ChangesResistance = 0;
    int32_t ShownHero = 0;  // list position, -1 none
    std::unique_ptr<TZynCBAData> Animations = std::make_unique<TZynCBAData>();
    // Kept as read.
    std::string Extra3;
    std::string Extra4;
    int32_t Extra7 = 0;
    uint8_t Extra39 = 0;
};

class TZynSkill : public TCheckedCatalogOf<TZynSkillItem> {
public:
    TZynSkill() : TCheckedCatalogOf("Invalid special skill assignment.") {}
};
