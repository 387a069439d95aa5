/*
 * Carries a change of heroes' points between a script line, THeroChange and the form's controls,
 * with the target's share left to THeroTarget.
 */
#include "events/commands/HeroChange.h"

#include <QAbstractButton>
#include <QLabel>

#include "TOV_RT/ZD_Event.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/commands/EvCmdSelector.h"

void THeroChange::Read(const TZynEventScriptLine& line)
{
    // The target takes parameters 0 and 1, so the change's own start at 2. A line of 1, 3, 0, 1,
    // 12 gives hero 3 an increase by what variable 12 holds, and Amount keeps its value.
    Target.Read(line);
    Operation = line.GetParam(2);
    AmountKind = line.GetParam(3);
    SetKindValue(AmountKind, line.GetParam(4), {&Amount, &AmountVariable}, OtherAmount);
}

std::vector<int32_t> THeroChange::Params(std::initializer_list<int32_t> after) const
{
    std::vector<int32_t> params = {Target.Kind, Target.Param(), Operation, AmountKind,
                                   KindValue(AmountKind, {Amount, AmountVariable}, OtherAmount)};
    // A command's further parameters thus start at index 5.
    params.insert(params.end(), after);
    return params;
}

void BindHeroChange(TEvCmdSelector& selector, THeroChange& change, const THeroChangeControls& controls)
{
    BindHeroTarget(selector, change.Target, controls.Target);
    selector.Choice(change.Operation, {controls.Add, controls.TakeAway});
    selector.Choice(change.AmountKind, {controls.Fixed, controls.FromVariable});
    selector.DialEdit(controls.Edit, change.Amount);
    selector.VariableBox(controls.Box, change.AmountVariable);
    selector.EnabledWith(change.AmountKind, 0, {controls.Edit});
    selector.EnabledWith(change.AmountKind, 1, {controls.Box, controls.Label});
}
