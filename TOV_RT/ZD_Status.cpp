/*
 * Supplies the field table of a state, in one form for state 1 and another for all the rest. Both
 * start from the same common fields and differ in the four appended to them, so a reset gives
 * state 1 its own values. Loading goes through the base class and then drops two texts of state 1.
 */
#include "TOV_RT/ZD_Status.h"

#include <vector>

namespace {

using F = TCatalogVarData;
using S = TZynStatusItem;

// Every field but the four that state 1 resets otherwise.
std::vector<TCatalogVarData> CommonFields()
{
    // A field added here reaches both tables; one whose reset differs for state 1 has to go into
    // both lists of GetFields instead.
    return {
        F::String<&S::Name>(1, true),
        F::Integer<&S::RankA>(11, 100),
        F::Integer<&S::RankB>(12, 80),
        F::Integer<&S::RankC>(13, 60),
        F::Integer<&S::RankD>(14, 30),
        F::Integer<&S::RankE>(15, 0),
        F::Integer<&S::TurnLimit>(21, 0),
        F::Integer<&S::TurnEndChance>(22, 0),
        F::Integer<&S::HitEndChance>(23, 0),
        F::Integer<&S::ParameterChange>(30, 0),
        F::Boolean<&S::AltersAttack>(31, 0),
        F::Boolean<&S::AltersIntelligence>(32, 0),
        F::Boolean<&S::AltersDefence>(33, 0),
        F::Boolean<&S::AltersAgility>(34, 0),
        F::Integer<&S::SuccessChance>(35, 100),
        F::Boolean<&S::AvoidsAttacks>(36, 0),
        F::Boolean<&S::ReflectsSkills>(37, 0),
        F::Boolean<&S::LocksEquipment>(38, 0),
        F::Integer<&S::BattlePose>(39, 6),
        F::Boolean<&S::LimitsAttackSkills>(41, 0),
        F::Integer<&S::AttackSkillLimit>(42, 0),
        F::Boolean<&S::LimitsIntelligenceSkills>(43, 0),
        F::Integer<&S::IntelligenceSkillLimit>(44, 0),
        F::Integer<&S::HPChangeKind>(45, 0),
        F::Integer<&S::MPChangeKind>(46, 0),
        F::String<&S::Extra51>(51, true),
        F::String<&S::Extra52>(52, true),
        F::String<&S::Extra53>(53, true),
        F::String<&S::Extra54>(54, true),
        F::String<&S::Extra55>(55, true),
        F::Integer<&S::BattleHPPercent>(61, 0),
        F::Integer<&S::BattleHPPoints>(62, 0),
        F::Integer<&S::MapHPSteps>(63, 0),
        F::Integer<&S::MapHPPoints>(64, 0),
        F::Integer<&S::BattleMPPercent>(65, 0),
        F::Integer<&S::BattleMPPoints>(66, 0),
        F::Integer<&S::MapMPSteps>(67, 0),
        F::Integer<&S::MapMPPoints>(68, 0),
    };
}

// The list is taken by value, so the additions go into this call's own copy.
std::vector<TCatalogVarData> With(std::vector<TCatalogVarData> fields,
                                  std::initializer_list<TCatalogVarData> more)
{
    fields.insert(fields.end(), more);
    return fields;
}

}  // namespace

const TCatalogFields& TZynStatusItem::GetFields() const
{
    static const TCatalogFields fields(With(CommonFields(), {
        F::Block<&S::Persistent>(2),
        F::Integer<&S::Color>(3, 6),
        F::Integer<&S::Priority>(4, 50),
        F::Block<&S::Effect>(5),
    }));
    // For colour, 6 is the stored default and 5 the reset value. If either were left out of the
    // file, its absence could be read as the other, hence Stored().
    static const TCatalogFields firstFields(With(CommonFields(), {
        F::Block<&S::Persistent>(2, 1),
        F::Integer<&S::Color>(3, 6, 5).Stored(),
        F::Integer<&S::Priority>(4, 50, 100).Stored(),
        F::Block<&S::Effect>(5, 1),
    }));
    // The choice depends on Id, so the constructor hands the id to the base before it calls Reset.
    return Id == 1 ? firstFields : fields;
}

void TZynStatusItem::LoadFromStream(TMemoryStream& stream)
{
    // The texts are cleared after the load, as the load could fill them again.
    TCatalogItem::LoadFromStream(stream);
    if (Id == 1) {
        Extra53.clear();
        Extra54.clear();
    }
}
