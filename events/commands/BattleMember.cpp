/*
 * Lets battle commands that name a monster share the last one used, through SharedCommandValues.
 */
#include "events/commands/BattleMember.h"

#include "TOV_RT/ZD_Event.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

void ShowBattleMember(TEvCmdSelector& selector, QComboBox* list, const TZynMonGroupItem* troop,
                      const TZynEventScriptList& lines, int32_t& member)
{
    FillMemberNames(list, troop);
    selector.Recall(member, SharedCommandValues.LastMonster);
    // Comes after Recall, so that an edited command shows its own member and not the shared one.
    if (lines.Count() > 0)
        member = lines.GetLine(0)->GetParam(0);
}

void KeepBattleMember(TEvCmdSelector& selector, int32_t& member)
{
    selector.Remember(SharedCommandValues.LastMonster, member);
}
