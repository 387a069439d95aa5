/*
 * Describes the stored fields of a class record, most of them members inherited from the battler
 * base, and puts its battle commands back to their starting values.
 */
#include "TOV_RT/ZD_Job.h"

const TCatalogFields& TZynJobItem::GetFields() const
{
    using F = TCatalogVarData;
    using J = TZynJobItem;
    static const TCatalogFields fields{
        F::String<&J::Name>(1, true),
        F::String<&J::Extra2>(2, true),
        F::Boolean<&J::TwoWeapons>(21, 0),
        F::Boolean<&J::FixedEquipment>(22, 0),
        F::Boolean<&J::ComputerControlled>(23, 0),
        F::Boolean<&J::StrongDefence>(24, 0),
        F::Block<&J::Parameters>(31),
        F::Integer<&J::ExpPrimary>(41, 300),
        F::Integer<&J::ExpSecondary>(42, 300),
        F::Integer<&J::ExpTertiary>(43, 0),
        F::Integer<&J::Animation2Id>(62, 1),
        F::List<&J::Learning>(63),
        F::Integer<&J::ConditionCount>(71, 0),
        F::VariableBlock<&J::Conditions, &J::ConditionCount>(72, 1),
        F::Integer<&J::AttributeCount>(73, 0),
        F::VariableBlock<&J::Attributes, &J::AttributeCount>(74, 1),
        F::Block<&J::BattleCommands>(80),
    };
    return fields;
}

void TZynJobItem::Reset()
{
    // The seventh value lies right after the six slots, at bytes 24 to 27. It is read before the
    // base Reset, which may overwrite the whole block, and written back once the slots are -1.
    const int32_t seventh = GetInt32LE(&BattleCommands[kCommandSlots * 4]);
    TZynBattlerItem::Reset();
    for (int32_t slot = 0; slot < kCommandSlots; ++slot)
        SetBattleCommand(slot, -1);
    SetInt32LE(&BattleCommands[kCommandSlots * 4], seventh);
}
