#pragma once
// The system record: format version, vehicles, title and system graphics, the starting party,
// the main menu, the music and sounds of the game's fixed moments, screen transitions, the
// battle-test setup and the editor preferences kept with the project.
#include <cstdint>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_Sound.h"

// One member of the battle-test party. Its name is not stored.
class TZynTestPlayerItem : public TCatalogItem {
public:
    explicit TZynTestPlayerItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;
    // Equipment ids are 16-bit: a loaded value keeps its low 16 bits.
    void LoadFromStream(TMemoryStream& stream) override;

    // Slots 0 weapon, 1 second hand, 2 armour, 3 helmet, 4 accessory; 0 for another slot.
    int32_t GetEquipment(int32_t slot) const;
    // Stores the low 16 bits; another slot is ignored.
    void SetEquipment(int32_t slot, int32_t itemId);

    int32_t HeroId = 0;
    int32_t Level = 0;
    int32_t Weapon = 0;
    int32_t Shield = 0;  // or the second weapon of a two-weapon hero
    int32_t Armor = 0;
    int32_t Helmet = 0;
    int32_t Accessory = 0;
};

class TZynTestPlayer : public TCatalogOf<TZynTestPlayerItem> {};

class TZynSystem : public TCatalogBaseItem {
public:
    TZynSystem() { Reset(); }
    const TCatalogFields& GetFields() const override;
    // The table's reset, then a party of hero 1 and a menu of one command.
    void Reset() override;
    // Every save raises the save counter first.
    void SaveToStream(TMemoryStream& stream) override;

    // The starting party: one 16-bit hero id per member.
    void SetPartyCount(int32_t count);
    // 0 outside 0..count-1.
    int32_t GetPartyMember(int32_t index) const;
    // Ignored outside 0..count-1; storing 0 cuts the party to Index members.
    void SetPartyMember(int32_t index, int32_t heroId);
    // The main-menu commands, alike: 1 items, 2 skills, 3 equipment, 4 save, 5 status, 6 row,
    // 7 order, 8 ATB mode.
    void SetMenuCommandCount(int32_t count);
    int32_t GetMenuCommand(int32_t index) const;
    void SetMenuCommand(int32_t index, int32_t command);

    int32_t FormatVersion = 0;  // 2000 for the earlier edition, 2003 once saved here
    std::string RaftCharSet;
    std::string BoatCharSet;
    std::string AirshipCharSet;
    int32_t RaftIndex = 0;
    int32_t BoatIndex = 0;
    int32_t AirshipIndex = 0;
    std::string TitlePicture;
    std::string GameOverPicture;
    std::string SystemGraphic;
    std::string BattleSystemGraphic;
    int32_t PartyCount = 0;
    std::string Party;
    int32_t MenuCommandCount = 0;
    std::string MenuCommands;
    TZynMusic TitleMusic;
    TZynMusic BattleMusic;
    TZynMusic VictoryMusic;
    TZynMusic InnMusic;
    TZynMusic RaftMusic;
    TZynMusic BoatMusic;
    TZynMusic AirshipMusic;
    TZynMusic GameOverMusic;
    TZynSound CursorSound;
    TZynSound DecisionSound;
    TZynSound CancelSound;
    TZynSound BuzzerSound;
    TZynSound BattleStartSound;
    TZynSound EscapeSound;
    TZynSound EnemyAttackSound;
    TZynSound EnemyHitSound;
    TZynSound AllyHitSound;
    TZynSound EvasionSound;
    TZynSound EnemyDefeatedSound;
    TZynSound ItemUsedSound;
    // Screen transitions, as their lists' positions.
    uint8_t TeleportEraseTransition = 0;
    uint8_t TeleportShowTransition = 0;
    uint8_t BattleStartEraseTransition = 0;
    uint8_t BattleStartShowTransition = 0;
    uint8_t BattleEndEraseTransition = 0;
    uint8_t BattleEndShowTransition = 0;
    int32_t MenuBackground = 0;  // 0 stretched, 1 tiled
    int32_t MessageFont = 0;     // 0 the first font, 1 the second
    int32_t AnimationTargetEnemy = 0;
    uint8_t AnimationGrid = 0;
    std::string PreviewBackdrop;
    TZynTestPlayer TestParty;
    int32_t SaveCount = 0;
    int32_t TestTerrainId = 0;
    int32_t TestFormation = 0;  // 0 the terrain's, 1 spread out, 2 close together
    int32_t TestCondition = 0;  // 0 normal, 1 enemy surprised, 2 party surprised, 3 and 4 surrounded
    int32_t ItemsUsableByClass = 0;  // 0 by hero, 1 by class
    int32_t PreviewTerrainId = 0;
    int32_t UseFrame = 0;
    std::string FramePicture;
    uint8_t MirrorWhenSurprised = 0;
};
