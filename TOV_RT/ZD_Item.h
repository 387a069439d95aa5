#pragma once
// Items, and the per-hero battle-animation settings that weapons and skills carry.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_NestedLists.h"
#include "TOV_RT/ZD_StateAttribute.h"

// How one hero shows a weapon or a skill in battle; the hero is the record's list position.
class TZynCBADataItem : public TCatalogItem {
public:
    explicit TZynCBADataItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t Kind = 0;          // 0 a weapon animation, 1 a battle animation
    int32_t WeaponIndex = 0;   // 0 to 31 in the hero's battle character set, -1 none
    int32_t Movement = 0;      // 0 none, 1 a step, 2 a jump, 3 to the target
    int32_t AfterImages = 0;
    int32_t AttackCount = 0;   // one less than the attacks
    uint8_t LongRange = 0;
    int32_t RangedWeaponIndex = 0;
    int32_t RangedSpeed = 0;   // 0 fast, 1 medium, 2 slow
    int32_t AnimationId = 0;
    int32_t Pose = 0;          // of a skill: 0 to 31 in the hero's battle character set
    // Kept as read.
    int32_t Extra2 = 0;
};

// One entry to begin with.
class TZynCBAData : public TDefaultListOf<TCatalogOf<TZynCBADataItem>, 1> {
public:
    TZynCBADataItem* GetItem(int32_t index) const
    {
        return CheckedLookup(TCatalogOf::GetItem(index),
                             "Les données d'animation du BattleChar sont invalides.");
    }
};

// An item. Its state flags (1 the state belongs to the item) and attribute flags are 0 when not
// stored; its usability arrays are stored whole.
class TZynItemItem : public TZynStateAttributeItem {
public:
    explicit TZynItemItem(int32_t id) : TZynStateAttributeItem(id, 0, 0) { Reset(); }
    const TCatalogFields& GetFields() const override;

    bool IsWeapon() const { return Kind == 1; }

    // Usability by hero id and by class id: 1 usable; 1 outside the array, so an empty array
    // lets everybody use the item. Entry 1 of the class array stands for heroes without a class
    // and entry c + 1 for class c: callers pass a hero's class id + 1.
    // SetUsableCount and SetUsable work on the class array when the system record gives
    // equipment permissions by class, else on the hero array. A resize's new entries are usable,
    // as the missing entries they stand for read.
    void SetUsableCount(int32_t count);
    void SetClassUsableCount(int32_t count);
    int32_t GetPlayerUsable(int32_t heroId) const;
    int32_t GetClassUsable(int32_t classId) const;
    void SetUsable(int32_t id, int32_t value);
    void SetClassUsable(int32_t classId, int32_t value);

    std::string Description;
    // 0 key item, 1 weapon, 2 shield, 3 armour, 4 helmet, 5 accessory, 6 medicine, 7 book,
    // 8 parameter modifier, 9 special, 10 switch
    uint8_t Kind = 0;
    int32_t Price = 0;
    int32_t Uses = 0;  // 0 unlimited
    int32_t AttackChange = 0;
    int32_t DefenceChange = 0;
    int32_t IntelligenceChange = 0;
    int32_t AgilityChange = 0;
    uint8_t TwoHanded = 0;
    int32_t AttackMP = 0;
    int32_t HitRate = 0;
    int32_t CriticalBonus = 0;
    int32_t AttackAnimation = 0;
    uint8_t SurpriseAttack = 0;
    uint8_t AttacksTwice = 0;
    uint8_t AttacksAll = 0;
    uint8_t AlwaysHits = 0;
    uint8_t PreventsCriticals = 0;
    uint8_t RaisesEvasion = 0;
    uint8_t HalvesSkillMP = 0;
    uint8_t NoTerrainDamage = 0;
    uint8_t Cursed = 0;
    uint8_t WholeParty = 0;
    int32_t HPPercent = 0;
    int32_t HPPoints = 0;
    int32_t MPPercent = 0;
    int32_t MPPoints = 0;
    uint8_t NotInBattle = 0;
    uint8_t OnlyDeadHeroes = 0;
    int32_t MaxHPChange = 0;
    int32_t MaxMPChange = 0;
    int32_t AttackBoost = 0;
    int32_t DefenceBoost = 0;
    int32_t IntelligenceBoost = 0;
    int32_t AgilityBoost = 0;
    uint8_t SkillMessage = 0;  // 0 the item's own, 1 the invoked skill's
    int32_t SkillId = 0;
    int32_t SwitchId = 0;
    uint8_t OnMap = 0;
    uint8_t InBattle = 0;
    int32_t PlayerUsableCount = 0;
    std::string PlayerUsable;
    int32_t StateChance = 0;
    int32_t StateEffect = 0;  // weapons: 0 inflict, 1 remove
    int32_t ShownHero = 0;    // list position, -1 none
    std::unique_ptr<TZynCBAData> Animations = std::make_unique<TZynCBAData>();
    uint8_t InvokesSkill = 0;
    int32_t ClassUsableCount = 0;
    std::string ClassUsable;
    int32_t Trajectory = 0;
    int32_t RangedAttack = 0;
};

class TZynItem : public TCheckedCatalogOf<TZynItemItem> {
public:
    TZynItem() : TCheckedCatalogOf("Invalid item assignment.") {}
};
