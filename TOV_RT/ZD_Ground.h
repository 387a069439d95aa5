#pragma once
// Terrains, which the lower tiles of a tile set refer to.
#include <cstdint>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_Sound.h"

class TZynGroundItem : public TCatalogItem {
public:
    explicit TZynGroundItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t Damage = 0;  // per step
    int32_t EncounterRate = 0;  // percent
    std::string BackdropName;
    uint8_t RaftPasses = 0;
    uint8_t BoatPasses = 0;
    uint8_t AirshipPasses = 0;
    uint8_t AirshipLands = 0;
    uint8_t CharacterDrawing = 0;  // 0 normal, 1 darkened by a third, 2 by half, 3 semi-transparent
    TZynSound Sound;
    uint8_t SoundOnlyOnDamage = 0;
    int32_t FrameBackdrop = 0;  // 0 a backdrop picture, 1 background and foreground layers
    std::string BackgroundName;
    uint8_t BackgroundScrollsX = 0;
    uint8_t BackgroundScrollsY = 0;
    int32_t BackgroundSpeedX = 0;
    int32_t BackgroundSpeedY = 0;
    uint8_t UseForeground = 0;
    std::string ForegroundName;
    uint8_t ForegroundScrollsX = 0;
    uint8_t ForegroundScrollsY = 0;
    int32_t ForegroundSpeedX = 0;
    int32_t ForegroundSpeedY = 0;
    int32_t SpecialBattles = 0;  // bits 1 enemy surprised, 2 party surprised, 4 enemy surrounded, 8 party surrounded
    int32_t EnemySurprisedChance = 0;
    int32_t PartySurprisedChance = 0;
    int32_t EnemySurroundedChance = 0;
    int32_t PartySurroundedChance = 0;
    int32_t DeepField = 0;
    // The line combatants stand on in battle.
    int32_t LayoutTop = 0;
    int32_t LayoutSlope = 0;  // thousandths of a radian
    int32_t LayoutDepth = 0;  // thousandths of a pixel
};

class TZynGround : public TCheckedCatalogOf<TZynGroundItem> {
public:
    TZynGround() : TCheckedCatalogOf("Invalid terrain assignment.") {}
};
