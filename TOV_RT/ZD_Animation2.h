#pragma once
// Hero battle animations (battle character sets): the poses of a hero in battle and the
// animations of the weapons he holds.
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_NestedLists.h"

// One pose: a row of the battle character picture, or a battle animation.
class TZynBattleMyCharacterItem : public TCatalogItem {
public:
    explicit TZynBattleMyCharacterItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    std::string PictureName;
    int32_t PictureIndex = 0;
    int32_t Kind = 0;  // 0 a pose of the picture, 1 a battle animation
    int32_t AnimationId = 0;
};

// 32 poses, the first twelve named.
class TZynBattleMyCharacter : public TDefaultListOf<TCatalogOf<TZynBattleMyCharacterItem>, 32> {
public:
    void ResetContent() override;
    TZynBattleMyCharacterItem* GetItem(int32_t index) const
    {
        return CheckedLookup(TCatalogOf::GetItem(index), "Invalid battle my assignment.");
    }
};

// One weapon animation: a row of a weapon picture.
class TZynCBAWeaponItem : public TCatalogItem {
public:
    explicit TZynCBAWeaponItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    std::string PictureName;
    int32_t PictureIndex = 0;
};

// 32 weapon animations.
class TZynCBAWeapon : public TDefaultListOf<TCatalogOf<TZynCBAWeaponItem>, 32> {
public:
    TZynCBAWeaponItem* GetItem(int32_t index) const
    {
        return CheckedLookup(TCatalogOf::GetItem(index), "Invalid CBAWeapon assignment.");
    }
};

// A hero battle animation.
class TZynAnimation2Item : public TCatalogItem {
public:
    static constexpr int32_t kPoseCount = 32;

    explicit TZynAnimation2Item(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t Speed = 0;  // 20 slow, 14 medium, 8 fast
    TInPlace<TZynBattleMyCharacter> Poses;
    TInPlace<TZynCBAWeapon> Weapons;
};

class TZynAnimation2 : public TCheckedCatalogOf<TZynAnimation2Item> {
public:
    TZynAnimation2()
        : TCheckedCatalogOf("Event script referenced a battle animation that does not exist.") {}

    // The clipboard's transfers go through the checked lookup.
    void LoadItem(int32_t index, TMemoryStream& stream) override;
    void SaveItem(int32_t index, TMemoryStream& stream) override;
};
