#pragma once
// Databases made by other tools may leave gaps in a table's ids. These helpers give the loaded
// database's tables such ids, each record named after its table and its id.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"

// The table holds the records Ids only, named Prefix and the id ("H6").
inline void GapTable(TCatalog& table, const std::string& prefix, std::initializer_list<int32_t> ids)
{
    table.Clear();
    for (int32_t id : ids)
        table.GetOrCreate(id)->Name = prefix + std::to_string(id);
}

// Every table of records of the loaded database, the battle commands too, holds the records Ids,
// each named by its table's letter: heroes "H", skills "S", items "I", monsters "M", monster
// groups "G", terrains "T", attributes "A", states "E", animations "N", tile sets "C", common
// events "V", classes "J", hero battle animations "B", switches "W", variables "X", battle
// commands "K".
inline void GapEveryTable(std::initializer_list<int32_t> ids)
{
    const std::pair<TCatalog*, const char*> tables[] = {
        {DBPlayer, "H"},      {DBSkill, "S"},      {DBItem, "I"},        {DBMonster, "M"},
        {DBMonGroup, "G"},    {DBGround, "T"},     {DBAttrib, "A"},      {DBStatus, "E"},
        {DBAnimation, "N"},   {DBChipSet, "C"},    {DBCommonEvent, "V"}, {DBJob, "J"},
        {DBAnimation2, "B"},  {DBSwitch, "W"},     {DBVariable, "X"},    {DBBattle->Commands.get(), "K"},
    };
    for (const auto& [table, prefix] : tables)
        GapTable(*table, prefix, ids);
}
