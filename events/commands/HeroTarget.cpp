/*
 * Carries the choice of heroes between the first two parameters of a line, THeroTarget and the
 * form's controls, with a separate value kept for each kind.
 */
#include "events/commands/HeroTarget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include "TOV_RT/ZD_Event.h"
#include "controls/DashBox.h"
#include "events/commands/EvCmdSelector.h"

void THeroTarget::Read(const TZynEventScriptLine& line)
{
    Kind = line.GetParam(0);
    // For the whole party parameter 1 lands in this local and is dropped, so a line read as 0, 5
    // is written back as 0, 0.
    int32_t party = 0;
    SetKindValue(Kind, line.GetParam(1), {&party, &Hero, &HeroVariable}, OtherParam);
}

int32_t THeroTarget::Param() const { return KindValue(Kind, {0, Hero, HeroVariable}, OtherParam); }

void BindHeroTarget(TEvCmdSelector& selector, THeroTarget& target, const THeroTargetControls& controls)
{
    selector.Choice(target.Kind, {controls.Party, controls.Hero, controls.Variable});
    selector.RecordList(controls.List, target.Hero);
    selector.VariableBox(controls.Box, target.HeroVariable);
    selector.EnabledWith(target.Kind, 1, {controls.List});
    selector.EnabledWith(target.Kind, 2, {controls.Box, controls.Label});
}
