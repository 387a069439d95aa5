#pragma once
// Enemies and their possible actions.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/ZD_NestedLists.h"
#include "TOV_RT/ZD_StateAttribute.h"

// One possible action of an enemy.
class TZynMonsterActItem : public TCatalogItem {
public:
    explicit TZynMonsterActItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    uint8_t Kind = 0;         // 0 basic action, 1 skill, 2 transformation
    uint8_t BasicAction = 0;  // 0 attack, 1 double attack, 2 defend, ... 7 nothing
    int32_t SkillId = 0;
    int32_t MonsterId = 0;    // transformed into
    // 0 none, 1 switch, 2 turns, 3 monsters present, 4 its HP, 5 its MP, 6 party level,
    // 7 party exhaustion
    uint8_t Precondition = 0;
    int32_t PreconditionLow = 0;
    int32_t PreconditionHigh = 0;
    int32_t PreconditionSwitch = 0;
    uint8_t SwitchesOn = 0;
    int32_t SwitchOnId = 0;
    uint8_t SwitchesOff = 0;
    int32_t SwitchOffId = 0;
    int32_t Priority = 0;
};

// One action to begin with.
class TZynMonsterAct : public TDefaultListOf<TCatalogOf<TZynMonsterActItem>, 1> {};

// An enemy. Its state ranks are 1 (B) and its attribute ranks 2 (C) when not stored.
class TZynMonsterItem : public TZynStateAttributeItem {
public:
    explicit TZynMonsterItem(int32_t id) : TZynStateAttributeItem(id, 1, 2) { Reset(); }
    const TCatalogFields& GetFields() const override;

    std::string PictureName;
    int32_t Hue = 0;
    int32_t MaxHP = 0;
    int32_t MaxMP = 0;
    int32_t Attack = 0;
    int32_t Defence = 0;
    int32_t Intelligence = 0;
    int32_t Agility = 0;
    uint8_t Transparent = 0;
    int32_t Experience = 0;
    int32_t Money = 0;
    int32_t ItemId = 0;
    int32_t ItemChance = 0;
    uint8_t CriticalHits = 0;
    int32_t CriticalChance = 0;
    uint8_t OftenMisses = 0;
    uint8_t Flying = 0;
    std::unique_ptr<TZynMonsterAct> Actions = std::make_unique<TZynMonsterAct>();
};

class TZynMonster : public TCheckedCatalogOf<TZynMonsterItem> {
public:
    TZynMonster() : TCheckedCatalogOf("Invalid enemy character assignment.") {}
};
