/*
 * Describes how monsters and the actions they choose from in battle are stored. Each table pairs a
 * field number with a member and its default, and the monster's table reaches its actions through
 * a nested list, so saving or loading a monster carries them along.
 */
#include "TOV_RT/ZD_Monster.h"

const TCatalogFields& TZynMonsterActItem::GetFields() const
{
    using F = TCatalogVarData;
    using A = TZynMonsterActItem;
    // Ids default to 1, but both precondition bounds default to 0, so code that picks a
    // precondition with a range has to set them itself. Priority starts at 50.
    static const TCatalogFields fields{
        F::Block<&A::Kind>(1),
        F::Block<&A::BasicAction>(2),
        F::Integer<&A::SkillId>(3, 1),
        F::Integer<&A::MonsterId>(4, 1),
        F::Block<&A::Precondition>(5),
        F::Integer<&A::PreconditionLow>(6, 0),
        F::Integer<&A::PreconditionHigh>(7, 0),
        F::Integer<&A::PreconditionSwitch>(8, 1),
        F::Boolean<&A::SwitchesOn>(9, 0),
        F::Integer<&A::SwitchOnId>(10, 1),
        F::Boolean<&A::SwitchesOff>(11, 0),
        F::Integer<&A::SwitchOffId>(12, 1),
        F::Integer<&A::Priority>(13, 50),
    };
    return fields;
}

const TCatalogFields& TZynMonsterItem::GetFields() const
{
    using F = TCatalogVarData;
    using M = TZynMonsterItem;
    // Conditions and Attributes each go with a count of their own, which must change along with
    // the block. ItemId defaults to 0, unlike the ids of an action, while ItemChance already
    // stands at 100.
    static const TCatalogFields fields{
        F::String<&M::Name>(1, true),
        F::String<&M::PictureName>(2, true),
        F::Integer<&M::Hue>(3, 0),
        F::Integer<&M::MaxHP>(4, 10),
        F::Integer<&M::MaxMP>(5, 10),
        F::Integer<&M::Attack>(6, 10),
        F::Integer<&M::Defence>(7, 10),
        F::Integer<&M::Intelligence>(8, 10),
        F::Integer<&M::Agility>(9, 10),
        F::Boolean<&M::Transparent>(10, 0),
        F::Integer<&M::Experience>(11, 0),
        F::Integer<&M::Money>(12, 0),
        F::Integer<&M::ItemId>(13, 0),
        F::Integer<&M::ItemChance>(14, 100),
        F::Boolean<&M::CriticalHits>(21, 0),
        F::Integer<&M::CriticalChance>(22, 30),
        F::Boolean<&M::OftenMisses>(26, 0),
        F::Boolean<&M::Flying>(28, 0),
        F::Integer<&M::ConditionCount>(31, 0),
        F::VariableBlock<&M::Conditions, &M::ConditionCount>(32, 1),
        F::Integer<&M::AttributeCount>(33, 0),
        F::VariableBlock<&M::Attributes, &M::AttributeCount>(34, 1),
        F::List<&M::Actions>(42),
    };
    return fields;
}
