/*
 * Turns database ids into the text shown for them. Lookups by id pass through FindRecord, so a
 * table that is absent and an id that is not found both end as "?". Switches and variables go on
 * through FormatDisplayName, while the other tables give the bare name.
 */
#include "TOV_RT/RecordNames.h"

#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_CommonEvent.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Job.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_Skill.h"
#include "TOV_RT/ZD_Status.h"
#include "TOV_RT/ZD_Switch.h"
#include "platform/Numbers.h"

const TCatalogItem* FindRecord(const TCatalog* catalog, int32_t id)
{
    // The null test lets callers hand over a global table pointer without first checking that it
    // is set.
    return catalog ? catalog->FindItem(id) : nullptr;
}

std::string RecordName(const TCatalog* catalog, int32_t id)
{
    const TCatalogItem* record = FindRecord(catalog, id);
    return record ? record->Name : "?";
}

std::string SwitchName(int32_t id)
{
    const TCatalogItem* record = FindRecord(DBSwitch, id);
    return record ? FormatDisplayName(id, record->Name) : "?";
}

std::string VariableName(int32_t id)
{
    const TCatalogItem* record = FindRecord(DBVariable, id);
    return record ? FormatDisplayName(id, record->Name) : "?";
}

std::string PlayerName(int32_t id) { return RecordName(DBPlayer, id); }
std::string SkillName(int32_t id) { return RecordName(DBSkill, id); }
std::string ItemName(int32_t id) { return RecordName(DBItem, id); }
std::string MonGroupName(int32_t id) { return RecordName(DBMonGroup, id); }
std::string StatusName(int32_t id) { return RecordName(DBStatus, id); }
std::string AnimationName(int32_t id) { return RecordName(DBAnimation, id); }
std::string JobName(int32_t id) { return RecordName(DBJob, id); }
// The command catalog hangs inside DBBattle, so DBBattle is tested before Commands is reached; a
// null then becomes "?" in RecordName.
std::string BattleCMDName(int32_t id) { return RecordName(DBBattle ? DBBattle->Commands.get() : nullptr, id); }
std::string GroundName(int32_t id) { return RecordName(DBGround, id); }
std::string ChipSetName(int32_t id) { return RecordName(DBChipSet, id); }
std::string CommonEventName(int32_t id) { return RecordName(DBCommonEvent, id); }

std::string ItemDisplayName(const TCatalog& catalog, int32_t index)
{
    // Index is a list position, not an id: with three records, 2 is the last one shown and 3 gives
    // an empty string.
    if (index >= catalog.Count())
        return {};
    const std::string name = catalog.NameAt(index);
    // The id is padded to four digits, so id 7 named Potion gives "0007:Potion".
    return Format("%.4d:%s", catalog.IdAt(index), name);
}
