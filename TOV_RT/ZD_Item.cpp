/*
 * Describes the stored fields of battle-animation entries and of items, and edits an item's two
 * usability arrays. Each GetFields returns a table built at its first call and shared by all
 * records of the class, through which the common catalog code handles a record. The writers that
 * do not name classes ask DBSystem at each call which array applies. The two getters do not ask,
 * so a caller has to pick the one that matches the setting. The arrays are separate fields:
 * changing one leaves the other as it was.
 */
#include "TOV_RT/ZD_Item.h"

#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/ZD_System.h"

namespace {

// The system record's choice of equipment permissions by class rather than by hero.
bool PermissionsByClass() { return DBSystem && DBSystem->ItemsUsableByClass == 1; }

}  // namespace

const TCatalogFields& TZynCBADataItem::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynCBADataItem;
    // Each entry gives a member, its stored number and its default. The constructor ends with
    // Reset, so a new entry holds these defaults and not the class's initialisers: AnimationId
    // starts at 1 and Pose at 3, though both are declared as 0.
    static const TCatalogFields fields{
        F::Integer<&C::Extra2>(2, 0),
        F::Integer<&C::Kind>(3, 0),
        F::Integer<&C::WeaponIndex>(4, 0),
        F::Integer<&C::Movement>(5, 0),
        F::Integer<&C::AfterImages>(6, 0),
        F::Integer<&C::AttackCount>(7, 0),
        F::Boolean<&C::LongRange>(8, 0),
        F::Integer<&C::RangedWeaponIndex>(9, 0),
        F::Integer<&C::RangedSpeed>(12, 0),
        F::Integer<&C::AnimationId>(13, 1),
        F::Integer<&C::Pose>(14, 3),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynItemItem::GetFields() const
{
    using F = TCatalogVarData;
    using I = TZynItemItem;
    // A variable block names the member that holds its count, and that count is a field of its own
    // with the number just before. Block and count must therefore change together, which is why
    // the arrays are resized through SetBlockCount.
    static const TCatalogFields fields{
        F::String<&I::Name>(1, true),
        F::String<&I::Description>(2, true),
        F::Block<&I::Kind>(3),
        F::Integer<&I::Price>(5, 0),
        F::Integer<&I::Uses>(6, 1),
        F::Integer<&I::AttackChange>(11, 0),
        F::Integer<&I::DefenceChange>(12, 0),
        F::Integer<&I::IntelligenceChange>(13, 0),
        F::Integer<&I::AgilityChange>(14, 0),
        F::Block<&I::TwoHanded>(15),
        F::Integer<&I::AttackMP>(16, 0),
        F::Integer<&I::HitRate>(17, 90),
        F::Integer<&I::CriticalBonus>(18, 0),
        F::Integer<&I::AttackAnimation>(20, 1),
        F::Boolean<&I::SurpriseAttack>(21, 0),
        F::Boolean<&I::AttacksTwice>(22, 0),
        F::Boolean<&I::AttacksAll>(23, 0),
        F::Boolean<&I::AlwaysHits>(24, 0),
        F::Boolean<&I::PreventsCriticals>(25, 0),
        F::Boolean<&I::RaisesEvasion>(26, 0),
        F::Boolean<&I::HalvesSkillMP>(27, 0),
        F::Boolean<&I::NoTerrainDamage>(28, 0),
        F::Boolean<&I::Cursed>(29, 0),
        F::Block<&I::WholeParty>(31),
        F::Integer<&I::HPPercent>(32, 0),
        F::Integer<&I::HPPoints>(33, 0),
        F::Integer<&I::MPPercent>(34, 0),
        F::Integer<&I::MPPoints>(35, 0),
        F::Boolean<&I::NotInBattle>(37, 0),
        F::Boolean<&I::OnlyDeadHeroes>(38, 0),
        F::Integer<&I::MaxHPChange>(41, 0),
        F::Integer<&I::MaxMPChange>(42, 0),
        F::Integer<&I::AttackBoost>(43, 0),
        F::Integer<&I::DefenceBoost>(44, 0),
        F::Integer<&I::IntelligenceBoost>(45, 0),
        F::Integer<&I::AgilityBoost>(46, 0),
        F::Block<&I::SkillMessage>(51),
        F::Integer<&I::SkillId>(53, 1),
        F::Integer<&I::SwitchId>(55, 1),
        F::Boolean<&I::OnMap>(57, 1),
        F::Boolean<&I::InBattle>(58, 0),
        F::Integer<&I::PlayerUsableCount>(61, 0),
        F::VariableBlock<&I::PlayerUsable, &I::PlayerUsableCount>(62, 1),
        F::Integer<&I::ConditionCount>(63, 0),
        F::VariableBlock<&I::Conditions, &I::ConditionCount>(64, 1),
        F::Integer<&I::AttributeCount>(65, 0),
        F::VariableBlock<&I::Attributes, &I::AttributeCount>(66, 1),
        F::Integer<&I::StateChance>(67, 0),
        F::Integer<&I::StateEffect>(68, 0),
        F::Integer<&I::ShownHero>(69, -1),
        F::List<&I::Animations>(70),
        F::Boolean<&I::InvokesSkill>(71, 0),
        F::Integer<&I::ClassUsableCount>(72, 0),
        F::VariableBlock<&I::ClassUsable, &I::ClassUsableCount>(73, 1),
        F::Integer<&I::Trajectory>(75, 0),
        F::Integer<&I::RangedAttack>(76, 0),
    };
    return fields;
}

void TZynItemItem::SetUsableCount(int32_t count)
{
    // With no system record loaded the hero array is the one resized. Growing it from 2 entries to
    // 4 adds the entries of ids 3 and 4, both 1.
    if (PermissionsByClass())
        SetClassUsableCount(count);
    else
        SetBlockCount(PlayerUsable, PlayerUsableCount, count, 1, 1);
}

void TZynItemItem::SetClassUsableCount(int32_t count)
{
    SetBlockCount(ClassUsable, ClassUsableCount, count, 1, 1);
}

int32_t TZynItemItem::GetPlayerUsable(int32_t heroId) const
{
    // Ids start at 1 and entries at 0, so hero 1 reads entry 0.
    return GetBlockEntry(PlayerUsable, heroId - 1, 1, 1);
}

int32_t TZynItemItem::GetClassUsable(int32_t classId) const
{
    // The argument is already one above the hero's class: a hero of class 3 is asked for as 4 and
    // reads entry 3, and one without a class as 1, entry 0.
    return GetBlockEntry(ClassUsable, classId - 1, 1, 1);
}

void TZynItemItem::SetUsable(int32_t id, int32_t value)
{
    // The id means a class entry or a hero depending on the setting at the time of the call, so it
    // must come from the same choice.
    if (PermissionsByClass())
        SetClassUsable(id, value);
    else
        SetBlockEntry(PlayerUsable, id - 1, 1, value);
}

void TZynItemItem::SetClassUsable(int32_t classId, int32_t value)
{
    SetBlockEntry(ClassUsable, classId - 1, 1, value);
}
