/*
 * Describes how heroes and their learned skills are stored, and reads and writes the numbers
 * packed in their fixed byte blocks. Curve values and equipment ids are 16-bit little-endian
 * words, battle commands 32-bit integers. Outside the valid range the getters answer a neutral
 * value and the setters do nothing.
 */
#include "TOV_RT/ZD_Player.h"

const TCatalogFields& TZynPlayerLearningItem::GetFields() const
{
    using F = TCatalogVarData;
    using L = TZynPlayerLearningItem;
    // Both defaults are 1, and the constructor's Reset applies them over the zero initialisers.
    static const TCatalogFields fields{
        F::Integer<&L::Level>(1, 1),
        F::Integer<&L::SkillId>(2, 1),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

void TZynBattlerItem::Reset()
{
    // Has to come first, as it would wipe the ones set below. Entries 0 to 98 are max HP and 99 to
    // 197 max MP; dividing by 99 gives 1 for just the latter, which stay 0.
    TZynStateAttributeItem::Reset();
    // The block was reset to zeros: the low byte of every value but max MP's becomes 1.
    for (size_t entry = 0; entry < Parameters.size() / 2; ++entry)
        if (entry / kLevelCount != 1)
            Parameters[entry * 2] = 1;
}

int32_t TZynBattlerItem::GetParameter(int32_t kind, int32_t level) const
{
    if (kind < 0 || kind >= kCurveCount || level < 1 || level > kLevelCount)
        return 0;
    // Levels start at 1, hence the minus 1. Attack (kind 2) at level 10 is entry 2 * 99 + 9 = 207,
    // bytes 414 and 415.
    return GetWordLE(&Parameters[(kind * kLevelCount + level - 1) * 2]);
}

void TZynBattlerItem::SetParameter(int32_t kind, int32_t level, int32_t value)
{
    if (kind < 0 || kind >= kCurveCount || level < 1 || level > kLevelCount)
        return;
    // Keeps the low 16 bits without clamping: 70000 is stored as 4464 and -1 as 65535.
    SetWordLE(&Parameters[(kind * kLevelCount + level - 1) * 2], static_cast<uint16_t>(value));
}

int32_t TZynBattlerItem::GetBattleCommand(int32_t slot) const
{
    // The block holds seven slots, but the seventh, bytes 24 to 27, is out of reach here and is
    // only carried along with the block.
    if (slot < 0 || slot >= kCommandSlots)
        return -1;
    return GetInt32LE(&BattleCommands[slot * 4]);
}

void TZynBattlerItem::SetBattleCommand(int32_t slot, int32_t id)
{
    if (slot >= 0 && slot < kCommandSlots)
        SetInt32LE(&BattleCommands[slot * 4], id);
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynPlayerItem::GetFields() const
{
    using F = TCatalogVarData;
    using P = TZynPlayerItem;
    // Inherited members are listed here too. ConditionCount and AttributeCount precede the blocks
    // whose lengths they give. MaxLevel defaults to 99, the same as kLevelCount.
    static const TCatalogFields fields{
        F::String<&P::Name>(1, true),
        F::String<&P::Title>(2, true),
        F::String<&P::CharSetName>(3, true),
        F::Integer<&P::CharIndex>(4, 0),
        F::Boolean<&P::Transparent>(5, 0),
        F::Integer<&P::InitialLevel>(7, 1),
        F::Integer<&P::MaxLevel>(8, 99),
        F::Boolean<&P::CriticalHits>(9, 1),
        F::Integer<&P::CriticalChance>(10, 30),
        F::String<&P::FaceName>(15, true),
        F::Integer<&P::FaceIndex>(16, 0),
        F::Boolean<&P::TwoWeapons>(21, 0),
        F::Boolean<&P::FixedEquipment>(22, 0),
        F::Boolean<&P::ComputerControlled>(23, 0),
        F::Boolean<&P::StrongDefence>(24, 0),
        F::Block<&P::Parameters>(31),
        F::Integer<&P::ExpPrimary>(41, 300),
        F::Integer<&P::ExpSecondary>(42, 300),
        F::Integer<&P::ExpTertiary>(43, 0),
        F::Block<&P::Equipment>(51),
        F::Integer<&P::UnarmedAnimation>(56, 1),
        F::Integer<&P::JobId>(57, 0),
        F::Integer<&P::Extra58>(58, 0),
        F::Integer<&P::BattleX>(59, 220),
        F::Integer<&P::BattleY>(60, 120),
        F::Integer<&P::Animation2Id>(62, 1),
        F::List<&P::Learning>(63),
        F::Integer<&P::Extra64>(64, 0),
        F::Boolean<&P::Extra66>(66, 0),
        F::String<&P::Extra67>(67, true),
        F::Integer<&P::ConditionCount>(71, 0),
        F::VariableBlock<&P::Conditions, &P::ConditionCount>(72, 1),
        F::Integer<&P::AttributeCount>(73, 0),
        F::VariableBlock<&P::Attributes, &P::AttributeCount>(74, 1),
        F::Block<&P::BattleCommands>(80, 0xFF),  // every slot -1
    };
    return fields;
}

int32_t TZynPlayerItem::GetEquipment(int32_t slot) const
{
    // The answer 0 is also what an untouched slot holds, so callers cannot tell the two apart.
    if (slot < 0 || slot >= kEquipmentSlots)
        return 0;
    return GetWordLE(&Equipment[slot * 2]);
}

void TZynPlayerItem::SetEquipment(int32_t slot, int32_t id)
{
    // Ids are cut to 16 bits, so one above 65535 comes back changed.
    if (slot >= 0 && slot < kEquipmentSlots)
        SetWordLE(&Equipment[slot * 2], static_cast<uint16_t>(id));
}
