#pragma once
// Monster groups: their members on the battle screen, the terrains they are met on, and their
// battle event pages, each a trigger and a script.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_NestedLists.h"

// A member of a group.
class TZynMonGroupMonsterItem : public TCatalogItem {
public:
    explicit TZynMonGroupMonsterItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t MonsterId = 0;
    int32_t X = 0;  // on the 320 by 240 battle screen
    int32_t Y = 0;
    uint8_t Invisible = 0;
};

class TZynMonGroupMonster : public TCatalogOf<TZynMonGroupMonsterItem> {};

// When a battle event page runs.
class TZynBattleEventTrigger : public TCatalogBaseItem {
public:
    // Bits of the condition flags.
    enum : uint16_t {
        kSwitch1 = 1 << 0,
        kSwitch2 = 1 << 1,
        kVariable = 1 << 2,
        kTurns = 1 << 3,
        kExhaustion = 1 << 4,
        kMonsterHP = 1 << 5,
        kPlayerHP = 1 << 6,
        kMonsterTurns = 1 << 7,
        kPlayerTurns = 1 << 8,
        kCommand = 1 << 9,
    };

    TZynBattleEventTrigger() { Reset(); }
    const TCatalogFields& GetFields() const override;

    uint16_t GetFlags() const { return GetWordLE(Flags.data()); }
    void SetFlags(uint16_t flags) { SetWordLE(Flags.data(), flags); }

    std::array<uint8_t, 2> Flags{};
    int32_t Switch1Id = 0;
    int32_t Switch2Id = 0;
    int32_t VariableId = 0;
    int32_t VariableValue = 0;
    int32_t TurnsEvery = 0;
    int32_t TurnsFrom = 0;
    int32_t ExhaustionLow = 0;
    int32_t ExhaustionHigh = 0;
    int32_t MonsterIndex = 0;  // member, 0-based
    int32_t MonsterHPLow = 0;
    int32_t MonsterHPHigh = 0;
    int32_t PlayerId = 0;
    int32_t PlayerHPLow = 0;
    int32_t PlayerHPHigh = 0;
    int32_t MonsterTurnsIndex = 0;
    int32_t MonsterTurnsEvery = 0;
    int32_t MonsterTurnsFrom = 0;
    int32_t PlayerTurnsId = 0;
    int32_t PlayerTurnsEvery = 0;
    int32_t PlayerTurnsFrom = 0;
    int32_t CommandPlayerId = 0;
    int32_t CommandId = 0;
};

// A battle event page.
class TZynBattleEventPageItem : public TZynBaseEventPageItem {
public:
    explicit TZynBattleEventPageItem(int32_t id) : TZynBaseEventPageItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    TZynBattleEventTrigger Trigger;
};

// One page to begin with.
class TZynBattleEventPage : public TDefaultListOf<TCatalogOf<TZynBattleEventPageItem>, 1> {};

// A monster group.
class TZynMonGroupItem : public TCatalogItem {
public:
    explicit TZynMonGroupItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    // Whether the group is met on terrain TerrainId: 1 outside the flags, so a group is met
    // everywhere until a flag says otherwise. New flags are 1; writes outside are ignored.
    void SetTerrainCount(int32_t count);
    int32_t GetTerrain(int32_t terrainId) const;
    void SetTerrain(int32_t terrainId, int32_t value);

    std::unique_ptr<TZynMonGroupMonster> Members = std::make_unique<TZynMonGroupMonster>();
    int32_t AutoAlign = 0;  // 0 the stored places, 1 the battle layout
    int32_t TerrainCount = 0;
    std::string Terrains;
    uint8_t RandomMark = 0;
    std::unique_ptr<TZynBattleEventPage> Pages = std::make_unique<TZynBattleEventPage>();
};

class TZynMonGroup : public TCheckedCatalogOf<TZynMonGroupItem> {
public:
    TZynMonGroup() : TCheckedCatalogOf("Invalid group assignment.") {}
};
