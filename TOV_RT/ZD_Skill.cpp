/*
 * Maps the stored fields of a skill to its members and their defaults; loading, saving and
 * resetting a skill all depend on this one table.
 */
#include "TOV_RT/ZD_Skill.h"

const TCatalogFields& TZynSkillItem::GetFields() const
{
    using F = TCatalogVarData;
    using S = TZynSkillItem;
    // The defaults here win over the member initialisers, because the constructor calls Reset: a
    // new skill has SuccessChance 100, SwitchId 1 and ShownHero -1, not 0. Type and Target are
    // single bytes stored as blocks, unlike the 32-bit members that use Integer. Each count stands
    // before the flag block whose length it gives, so the pairs 41 and 42, 43 and 44 belong
    // together.
    static const TCatalogFields fields{
        F::String<&S::Name>(1, true),
        F::String<&S::Description>(2, true),
        F::String<&S::Extra3>(3, true),
        F::String<&S::Extra4>(4, true),
        F::Integer<&S::Extra7>(7, 0),
        F::Block<&S::Type>(8),
        F::Integer<&S::CostInPercent>(9, 0),
        F::Integer<&S::CostPercent>(10, 0),
        F::Integer<&S::Cost>(11, 0),
        F::Block<&S::Target>(12),
        F::Integer<&S::SwitchId>(13, 1),
        F::Integer<&S::AnimationId>(14, 1),
        F::Record<&S::Sound>(16),
        F::Boolean<&S::OnMap>(18, 1),
        F::Boolean<&S::InBattle>(19, 0),
        F::Integer<&S::StateMode>(20, 0),
        F::Integer<&S::AttackInfluence>(21, 0),
        F::Integer<&S::IntelligenceInfluence>(22, 3),
        F::Integer<&S::Variance>(23, 4),
        F::Integer<&S::EffectRating>(24, 0),
        F::Integer<&S::SuccessChance>(25, 100),
        F::Boolean<&S::AffectsHP>(31, 0),
        F::Boolean<&S::AffectsMP>(32, 0),
        F::Boolean<&S::AffectsAttack>(33, 0),
        F::Boolean<&S::AffectsDefence>(34, 0),
        F::Boolean<&S::AffectsIntelligence>(35, 0),
        F::Boolean<&S::AffectsAgility>(36, 0),
        F::Boolean<&S::Absorbed>(37, 0),
        F::Boolean<&S::IgnoresDefence>(38, 0),
        F::Boolean<&S::Extra39>(39, 0),
        F::Integer<&S::ConditionCount>(41, 0),
        F::VariableBlock<&S::Conditions, &S::ConditionCount>(42, 1),
        F::Integer<&S::AttributeCount>(43, 0),
        F::VariableBlock<&S::Attributes, &S::AttributeCount>(44, 1),
        F::Boolean<&S::ChangesResistance>(45, 0),
        F::Integer<&S::ShownHero>(49, -1),
        F::List<&S::Animations>(50),
    };
    return fields;
}
