#include "events/commands/BattleMember.h"

#include "TOV_RT/ZD_Event.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

void ShowBattleMember(QComboBox* list, const TZynMonGroupItem* troop, const TZynEventScriptList& lines, int32_t& member)
{
    FillMemberNames(list, troop);
    member = lines.Count() > 0 ? lines.GetLine(0)->GetParam(0) : SharedCommandValues.LastMonster;
}

void KeepBattleMember(int32_t member) { SharedCommandValues.LastMonster = member; }
