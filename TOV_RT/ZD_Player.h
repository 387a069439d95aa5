#pragma once
// Heroes, and what heroes share with classes: parameter curves, experience curve, special
// flags, resistance ranks and battle commands.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_StateAttribute.h"

// One skill learned at a level.
class TZynPlayerLearningItem : public TCatalogItem {
public:
    explicit TZynPlayerLearningItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t Level = 0;
    int32_t SkillId = 0;
};

class TZynPlayerLearning : public TCatalogOf<TZynPlayerLearningItem> {};

// The part of a hero that a class has too. Resistance ranks by state and by attribute are
// 0 to 4 for A to E, 2 (C) when not stored.
class TZynBattlerItem : public TZynStateAttributeItem {
public:
    static constexpr int32_t kCurveCount = 6;  // max HP, max MP, attack, defence, intelligence, agility
    static constexpr int32_t kLevelCount = 99;
    static constexpr int32_t kCommandSlots = 6;  // of the seven stored
    static constexpr uint8_t kDefaultRank = 2;   // C

    explicit TZynBattlerItem(int32_t id) : TZynStateAttributeItem(id, kDefaultRank, kDefaultRank) {}

    // Curves 0 and 2 to 5 at 1 on every level, curve 1 (max MP) at 0.
    void Reset() override;

    // The value of curve Kind (0 to 5) at Level (1 to 99); 0 outside.
    int32_t GetParameter(int32_t kind, int32_t level) const;
    void SetParameter(int32_t kind, int32_t level, int32_t value);

    // Battle command ids of slots 0 to 5 (-1 none); -1 for any other slot.
    int32_t GetBattleCommand(int32_t slot) const;
    void SetBattleCommand(int32_t slot, int32_t id);

    uint8_t TwoWeapons = 0;
    uint8_t FixedEquipment = 0;
    uint8_t ComputerControlled = 0;
    uint8_t StrongDefence = 0;
    std::array<uint8_t, kCurveCount * kLevelCount * 2> Parameters{};
    int32_t ExpPrimary = 0;
    int32_t ExpSecondary = 0;
    int32_t ExpTertiary = 0;
    int32_t Animation2Id = 0;
    std::array<uint8_t, 7 * 4> BattleCommands{};
};

// A hero.
class TZynPlayerItem : public TZynBattlerItem {
public:
    static constexpr int32_t kEquipmentSlots = 5;  // weapon, shield, armour, helmet, accessory

    explicit TZynPlayerItem(int32_t id) : TZynBattlerItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    // The initial equipment's item id of slot 0 to 4; 0 outside.
    int32_t GetEquipment(int32_t slot) const;
    void SetEquipment(int32_t slot, int32_t id);

    std::string Title;
    std::string CharSetName;
    int32_t CharIndex = 0;
    uint8_t Transparent = 0;
    int32_t InitialLevel = 0;
    int32_t MaxLevel = 0;
    uint8_t CriticalHits = 0;
    int32_t CriticalChance = 0;
    std::string FaceName;
    int32_t FaceIndex = 0;
    std::array<uint8_t, kEquipmentSlots * 2> Equipment{};
    int32_t UnarmedAnimation = 0;
    int32_t JobId = 0;
    int32_t BattleX = 0;
    int32_t BattleY = 0;
    std::unique_ptr<TZynPlayerLearning> Learning = std::make_unique<TZynPlayerLearning>();
    // Kept as read.
    int32_t Extra58 = 0;
    int32_t Extra64 = 0;
    uint8_t Extra66 = 0;
    std::string Extra67;
};

class TZynPlayer : public TCheckedCatalogOf<TZynPlayerItem> {
public:
    TZynPlayer() : TCheckedCatalogOf("Invalid hero assignment.") {}
};
