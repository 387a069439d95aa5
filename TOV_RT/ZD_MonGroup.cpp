/*
 * Describes how monster groups are stored, from the group down to its members, event pages and
 * triggers, and keeps the group's terrain flags. Each GetFields builds its table once and shares
 * it among all records of the type; the group's table reaches the nested lists, and a page's table
 * reaches its trigger. The terrain methods change Terrains and TerrainCount together, the pair the
 * table stores as fields 5 and 4.
 */
#include "TOV_RT/ZD_MonGroup.h"

const TCatalogFields& TZynMonGroupMonsterItem::GetFields() const
{
    using F = TCatalogVarData;
    using M = TZynMonGroupMonsterItem;
    static const TCatalogFields fields{
        F::Integer<&M::MonsterId>(1, 1),
        F::Integer<&M::X>(2, 0),
        F::Integer<&M::Y>(3, 0),
        F::Boolean<&M::Invisible>(4, 0),
    };
    return fields;
}

const TCatalogFields& TZynBattleEventTrigger::GetFields() const
{
    using F = TCatalogVarData;
    using T = TZynBattleEventTrigger;
    // Values are stored independently of Flags, so a condition that is switched off keeps its
    // numbers. Percentage ranges start at 0 to 100, and ids at 1, while the two member indexes
    // start at 0. Switch 1 with exhaustion makes flags 17, stored as the bytes 11 00 in
    // hexadecimal.
    static const TCatalogFields fields{
        F::Block<&T::Flags>(1),
        F::Integer<&T::Switch1Id>(2, 1),
        F::Integer<&T::Switch2Id>(3, 1),
        F::Integer<&T::VariableId>(4, 1),
        F::Integer<&T::VariableValue>(5, 0),
        F::Integer<&T::TurnsEvery>(6, 0),
        F::Integer<&T::TurnsFrom>(7, 0),
        F::Integer<&T::ExhaustionLow>(8, 0),
        F::Integer<&T::ExhaustionHigh>(9, 100),
        F::Integer<&T::MonsterIndex>(10, 0),
        F::Integer<&T::MonsterHPLow>(11, 0),
        F::Integer<&T::MonsterHPHigh>(12, 100),
        F::Integer<&T::PlayerId>(13, 1),
        F::Integer<&T::PlayerHPLow>(14, 0),
        F::Integer<&T::PlayerHPHigh>(15, 100),
        F::Integer<&T::MonsterTurnsIndex>(16, 0),
        F::Integer<&T::MonsterTurnsEvery>(17, 0),
        F::Integer<&T::MonsterTurnsFrom>(18, 0),
        F::Integer<&T::PlayerTurnsId>(19, 1),
        F::Integer<&T::PlayerTurnsEvery>(20, 0),
        F::Integer<&T::PlayerTurnsFrom>(21, 0),
        F::Integer<&T::CommandPlayerId>(22, 1),
        F::Integer<&T::CommandId>(23, 1),
    };
    return fields;
}

const TCatalogFields& TZynBattleEventPageItem::GetFields() const
{
    using F = TCatalogVarData;
    using P = TZynBattleEventPageItem;
    // Script's length is kept apart in ScriptSize, so code that changes the script must update
    // both.
    static const TCatalogFields fields{
        F::Record<&P::Trigger>(2),
        F::Integer<&P::ScriptSize>(11, 0),
        F::VariableBlock<&P::Script, &P::ScriptSize>(12, 1),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynMonGroupItem::GetFields() const
{
    using F = TCatalogVarData;
    using G = TZynMonGroupItem;
    static const TCatalogFields fields{
        F::String<&G::Name>(1, true),
        F::List<&G::Members>(2),
        F::Integer<&G::AutoAlign>(3, 0),
        F::Integer<&G::TerrainCount>(4, 0),
        F::VariableBlock<&G::Terrains, &G::TerrainCount>(5, 1),
        F::Boolean<&G::RandomMark>(6, 0),
        F::List<&G::Pages>(11),
    };
    return fields;
}

void TZynMonGroupItem::SetTerrainCount(int32_t count)
{
    // New flags start at 1, so raising the count alone excludes the group from no terrain.
    SetBlockCount(Terrains, TerrainCount, count, 1, 1);
}

int32_t TZynMonGroupItem::GetTerrain(int32_t terrainId) const
{
    return GetBlockEntry(Terrains, terrainId - 1, 1, 1);
}

void TZynMonGroupItem::SetTerrain(int32_t terrainId, int32_t value)
{
    // Terrain ids start at 1 and flags at 0: with three flags set to 1, SetTerrain(2, 0) changes
    // the second byte, giving 1, 0, 1, and GetTerrain(4) still answers 1.
    SetBlockEntry(Terrains, terrainId - 1, 1, value);
}
