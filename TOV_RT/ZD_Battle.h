#pragma once
// The battle settings, their battle commands, and the layout of combatants on the 320 by 240
// battle screen.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_NestedLists.h"

// One battle command that heroes and classes refer to.
class TZynBattleCMDItem : public TCatalogItem {
public:
    explicit TZynBattleCMDItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    // 0 attack, 1 skill, 2 skill subset, 3 defence, 4 item, 5 escape, 6 battle event link
    int32_t Kind = 0;
};

// One command to begin with.
class TZynBattleCMD : public TDefaultListOf<TCheckedCatalogOf<TZynBattleCMDItem>, 1> {
public:
    TZynBattleCMD() : TDefaultListOf("Invalid battle command assignment.") {}
};

// The battle settings: one record.
class TZynBattle : public TCatalogBaseItem {
public:
    TZynBattle() { Reset(); }
    const TCatalogFields& GetFields() const override;

    // Places on the battle screen of party member or enemy Index among Count, from the
    // geometry of terrain TerrainId (0: the default geometry of Mode). Offset is a pixel
    // correction. Count is taken as 1 to 8 and Index as 0 to Count - 1.
    int32_t GetPlayerX(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                       int32_t index, int32_t offset) const;
    int32_t GetPlayerY(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                       int32_t index) const;
    int32_t GetMonsterX(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                        int32_t index, int32_t offset) const;
    int32_t GetMonsterY(int32_t layout, int32_t mode, int32_t terrainId, int32_t count,
                        int32_t index) const;

    int32_t AutomaticPlacement = 0;
    int32_t DeathAction = 0;  // 0 game over, 1 call a common event; stored as chunks 4 and 15
    int32_t BackRow = 0;
    int32_t Interface = 0;    // 0 normal, 1 alternate, 2 gauges
    std::unique_ptr<TZynBattleCMD> Commands = std::make_unique<TZynBattleCMD>();
    int32_t DeathEventId = 0;
    int32_t SmallWindow = 0;
    uint8_t TransparentWindows = 0;
    uint8_t DeathTeleport = 0;
    int32_t TeleportMapId = 0;
    int32_t TeleportX = 0;
    int32_t TeleportY = 0;
    int32_t TeleportFacing = 0;
    // Kept as read.
    uint8_t Extra9 = 0;
};
