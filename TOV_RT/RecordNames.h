#pragma once
// Names of database records by id, as event lines, command dialogs and database pages show them.
#include <cstdint>
#include <string>

#include "TOV_RT/Catalog.h"

// The record of a table by id, or nullptr; never raises, also for a missing table.
const TCatalogItem* FindRecord(const TCatalog* catalog, int32_t id);
// The record's name, "?" when there is none.
std::string RecordName(const TCatalog* catalog, int32_t id);

// Names by id in the loaded database; "?" for a missing record. Switches and variables show
// their display name ("%.4d:%s", or the id alone when unnamed).
std::string SwitchName(int32_t id);
std::string VariableName(int32_t id);
std::string PlayerName(int32_t id);
std::string SkillName(int32_t id);
std::string ItemName(int32_t id);
std::string MonGroupName(int32_t id);
std::string StatusName(int32_t id);
std::string AnimationName(int32_t id);
std::string JobName(int32_t id);
std::string BattleCMDName(int32_t id);
std::string GroundName(int32_t id);
std::string ChipSetName(int32_t id);
std::string CommonEventName(int32_t id);

// "%.4d:%s" of the id and the name of the record at list position Index; empty past the end.
std::string ItemDisplayName(const TCatalog& catalog, int32_t index);
