/*
 * Lays out the stored fields of a common event, its script included, by number and default.
 */
#include "TOV_RT/ZD_CommonEvent.h"

const TCatalogFields& TZynCommonEventItem::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynCommonEventItem;
    // Built once, on the first call; EncodeScript sets ScriptSize to Script's byte count before
    // each save.
    static const TCatalogFields fields{
        F::String<&C::Name>(1, true),
        F::Block<&C::Start>(11, 5),
        F::Boolean<&C::NeedsSwitch>(12, 0),
        F::Integer<&C::SwitchId>(13, 1),
        F::Integer<&C::ScriptSize>(21, 0),
        F::VariableBlock<&C::Script, &C::ScriptSize>(22, 1),
    };
    return fields;
}
