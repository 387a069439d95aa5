/*
 * Describes the system record and the battle-test members as field tables, and keeps their lists
 * and equipment ids within 16-bit form. The party and the main menu are each a packed block with a
 * separate count, changed together through the block helpers. Their setters share StoreListEntry,
 * which never lengthens a list, so the count has to be set before entries are stored. Saving and
 * resetting add their own steps to those of the base class.
 */
#include "TOV_RT/ZD_System.h"

namespace {

constexpr int32_t kEquipmentSlots = 5;

// Stores an entry of a list of 16-bit values; storing 0 cuts the list there, so no empty entry
// comes before a filled one.
void StoreListEntry(std::string& block, int32_t& count, int32_t index, int32_t value)
{
    // An index equal to the count is refused too: appending takes a larger count first.
    if (index < 0 || index >= count)
        return;
    SetBlockEntry(block, index, 2, value);
    // The new count is the index itself, so the zero just written goes as well, with everything
    // after it. Storing 0 at index 1 of the party 4, 7, 9 leaves only 4.
    if (value == 0)
        SetBlockCount(block, count, index, 2, 0);
}

}  // namespace

const TCatalogFields& TZynTestPlayerItem::GetFields() const
{
    using F = TCatalogVarData;
    using T = TZynTestPlayerItem;
    static const TCatalogFields fields{
        F::Integer<&T::HeroId>(1, 1),     F::Integer<&T::Level>(2, 1),
        F::Integer<&T::Weapon>(11, 0),    F::Integer<&T::Shield>(12, 0),
        F::Integer<&T::Armor>(13, 0),     F::Integer<&T::Helmet>(14, 0),
        F::Integer<&T::Accessory>(15, 0),
    };
    return fields;
}

void TZynTestPlayerItem::LoadFromStream(TMemoryStream& stream)
{
    TCatalogItem::LoadFromStream(stream);
    // Each value is read and stored back through SetEquipment for the sake of its mask: a loaded
    // 65537 becomes 1, and -1 becomes 65535.
    for (int32_t slot = 0; slot < kEquipmentSlots; ++slot)
        SetEquipment(slot, GetEquipment(slot));
}

int32_t TZynTestPlayerItem::GetEquipment(int32_t slot) const
{
    // The order of this list defines the slot numbers and must match the one in SetEquipment.
    const int32_t slots[kEquipmentSlots] = {Weapon, Shield, Armor, Helmet, Accessory};
    return slot >= 0 && slot < kEquipmentSlots ? slots[slot] : 0;
}

void TZynTestPlayerItem::SetEquipment(int32_t slot, int32_t itemId)
{
    int32_t* const slots[kEquipmentSlots] = {&Weapon, &Shield, &Armor, &Helmet, &Accessory};
    if (slot >= 0 && slot < kEquipmentSlots)
        *slots[slot] = itemId & 0xFFFF;
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynSystem::GetFields() const
{
    using F = TCatalogVarData;
    using S = TZynSystem;
    // The 2 given to the party and menu blocks is the entry size in bytes. It must agree with the
    // 2 passed to the block helpers below, or entries would be read at the wrong places.
    static const TCatalogFields fields{
        F::Integer<&S::FormatVersion>(10, 2000),
        F::String<&S::RaftCharSet>(11, true),
        F::String<&S::BoatCharSet>(12, true),
        F::String<&S::AirshipCharSet>(13, true),
        F::Integer<&S::RaftIndex>(14, 0),
        F::Integer<&S::BoatIndex>(15, 0),
        F::Integer<&S::AirshipIndex>(16, 0),
        F::String<&S::TitlePicture>(17, true),
        F::String<&S::GameOverPicture>(18, true),
        F::String<&S::SystemGraphic>(19, true),
        F::String<&S::BattleSystemGraphic>(20, true),
        F::Integer<&S::PartyCount>(21, 1),
        F::VariableBlock<&S::Party, &S::PartyCount>(22, 2),
        F::Integer<&S::MenuCommandCount>(26, 1),
        F::VariableBlock<&S::MenuCommands, &S::MenuCommandCount>(27, 2),
        F::Record<&S::TitleMusic>(31),
        F::Record<&S::BattleMusic>(32),
        F::Record<&S::VictoryMusic>(33),
        F::Record<&S::InnMusic>(34),
        F::Record<&S::RaftMusic>(35),
        F::Record<&S::BoatMusic>(36),
        F::Record<&S::AirshipMusic>(37),
        F::Record<&S::GameOverMusic>(38),
        F::Record<&S::CursorSound>(41),
        F::Record<&S::DecisionSound>(42),
        F::Record<&S::CancelSound>(43),
        F::Record<&S::BuzzerSound>(44),
        F::Record<&S::BattleStartSound>(45),
        F::Record<&S::EscapeSound>(46),
        F::Record<&S::EnemyAttackSound>(47),
        F::Record<&S::EnemyHitSound>(48),
        F::Record<&S::AllyHitSound>(49),
        F::Record<&S::EvasionSound>(50),
        F::Record<&S::EnemyDefeatedSound>(51),
        F::Record<&S::ItemUsedSound>(52),
        F::Block<&S::TeleportEraseTransition>(61),
        F::Block<&S::TeleportShowTransition>(62),
        F::Block<&S::BattleStartEraseTransition>(63),
        F::Block<&S::BattleStartShowTransition>(64),
        F::Block<&S::BattleEndEraseTransition>(65),
        F::Block<&S::BattleEndShowTransition>(66),
        F::Integer<&S::MenuBackground>(71, 0),
        F::Integer<&S::MessageFont>(72, 0),
        F::Integer<&S::AnimationTargetEnemy>(81, 1),
        F::Block<&S::AnimationGrid>(82, 1),
        F::String<&S::PreviewBackdrop>(84, true),
        F::List<&S::TestParty>(85),
        F::Integer<&S::SaveCount>(91, 0),
        F::Integer<&S::TestTerrainId>(94, 1),
        F::Integer<&S::TestFormation>(95, 0),
        F::Integer<&S::TestCondition>(96, 0),
        F::Integer<&S::ItemsUsableByClass>(97, 0),
        F::Integer<&S::PreviewTerrainId>(98, 0),
        F::Integer<&S::UseFrame>(99, 0),
        F::String<&S::FramePicture>(100, true),
        F::Boolean<&S::MirrorWhenSurprised>(101, 0),
    };
    return fields;
}

void TZynSystem::Reset()
{
    // The base reset runs first so that it cannot undo the party and menu set up after it.
    TCatalogBaseItem::Reset();
    // The count comes before the entry, because SetPartyMember ignores an index that is not below
    // it.
    SetPartyCount(1);
    SetPartyMember(0, 1);
    // The menu's one command is left to us: items, the first of the list.
    SetMenuCommandCount(1);
    SetMenuCommand(0, 1);
}

void TZynSystem::SaveToStream(TMemoryStream& stream)
{
    // The counter is itself field 91, so it is raised before the write for the stream to hold the
    // new value: the first save after a reset stores 1. Any call counts, whatever the stream is
    // used for.
    ++SaveCount;
    TCatalogBaseItem::SaveToStream(stream);
}

void TZynSystem::SetPartyCount(int32_t count) { SetBlockCount(Party, PartyCount, count, 2, 0); }

// The last argument is what an index outside the list returns, so 0 means no member.
int32_t TZynSystem::GetPartyMember(int32_t index) const { return GetBlockEntry(Party, index, 2, 0); }

void TZynSystem::SetPartyMember(int32_t index, int32_t heroId)
{
    // Storing 0 at index 0 empties the party.
    StoreListEntry(Party, PartyCount, index, heroId);
}

void TZynSystem::SetMenuCommandCount(int32_t count)
{
    SetBlockCount(MenuCommands, MenuCommandCount, count, 2, 0);
}

int32_t TZynSystem::GetMenuCommand(int32_t index) const
{
    return GetBlockEntry(MenuCommands, index, 2, 0);
}

void TZynSystem::SetMenuCommand(int32_t index, int32_t command)
{
    // Follows the party's rule: command 0 ends the menu at this index.
    StoreListEntry(MenuCommands, MenuCommandCount, index, command);
}
