// Rendering of a 10,000-line script whose lines look names up in a database of 5000 records per
// table, a map tree of 5000 maps and a map of 5000 events: what the event editor does each time it
// rebuilds its list.
#include <benchmark/benchmark.h>

#include "bench/Goals.h"

#include <string>
#include <vector>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MoveRoute.h"
#include "events/EventCommands.h"
#include "events/EventScript.h"
#include "platform/Heap.h"

namespace {

// Both the size of each table and the modulus for the ids in BuildScript, so an id the script is
// given always has a record.
constexpr int32_t kRecords = 5000;
constexpr int32_t kLines = 10000;

// Ids run from 1, not 0. SetCount has to come first, since the result of FindItem is used without
// a null check.
void Fill(TCatalog& table, const char* name)
{
    table.SetCount(kRecords);
    for (int32_t id = 1; id <= kRecords; ++id)
        table.FindItem(id)->Name = std::string(name) + std::to_string(id);
}

TZynEventScriptLine MakeLine(int32_t code, std::vector<int32_t> params, int32_t indent)
{
    TZynEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Params = std::move(params);
    line.Text = "Bonjour, voyageur ! Le chemin vers le nord est dangereux.";
    return line;
}

// A route of ten moves, as the parameters of 11330 carry it.
std::vector<int32_t> Route(int32_t event)
{
    TMemoryStream stream;
    for (int32_t code : {0, 1, 2, 3, 9, 11, 23, 32, 34, 35}) {
        TZynMoveRouteItem item;
        item.Code = code;
        item.SwitchId = 12;
        item.GraphicName = "Villageois";
        item.SoundName = "Pas";
        item.SaveToStream(stream);
    }
    std::vector<int32_t> params = {event, 3, 1, 0};
    for (char byte : stream.Bytes())
        params.push_back(static_cast<uint8_t>(byte));
    return params;
}

void BuildScript(TZynEventScriptList& script)
{
    // Twelve steps add 13 lines, as case 0 adds two. 769 rounds give 9997 lines, the next case 0
    // makes 9999, and the blank line after the loop brings the script to exactly 10,000. With
    // another kLines, case 0 can overshoot by one.
    for (int32_t i = 0; script.Count() < kLines - 1; ++i) {
        // Scatters the lookups over the tables: i = 0, 1, 2 give ids 1, 2920, 839. 7919 shares no
        // factor with 5000, and one kind of command meets no id twice in its 770 or so turns. The
        // product stays near 73 million, well inside int32_t.
        const int32_t id = (i * 7919) % kRecords + 1;
        const int32_t indent = i % 3;
        switch (i % 12) {
        case 0:
            script.Add(MakeLine(kCmdMessage, {}, indent));
            script.Add(MakeLine(kCmdMessageLine, {}, indent));
            break;
        case 1:
            script.Add(MakeLine(kCmdCondition, {1, id, 1, id, 1, 1}, indent));
            break;
        case 2:
            script.Add(MakeLine(kCmdVariables, {0, id, id, 1, 5, id, 3}, indent));
            break;
        case 3:
            script.Add(MakeLine(kCmdSwitches, {0, id, id, 0}, indent));
            break;
        case 4:
            script.Add(MakeLine(kCmdItems, {0, 0, id, 0, 5}, indent));
            break;
        case 5:
            script.Add(MakeLine(kCmdTeleport, {id, 10, 12, 2}, indent));
            break;
        case 6:
            script.Add(MakeLine(kCmdMoveEvent, Route(id), indent));
            break;
        case 7:
            // The + 1 keeps the divided ids at 1 or above: id 1 gives 1, 1, 1 and id 5000 gives
            // 2501, 1667, 1251.
            script.Add(MakeLine(kCmdShop, {0, 0, 0, 0, id, id / 2 + 1, id / 3 + 1, id / 4 + 1}, indent));
            break;
        case 8:
            script.Add(MakeLine(kCmdClassChange, {1, id, id, 0, 1, 2, 0}, indent));
            break;
        case 9:
            script.Add(MakeLine(kCmdBattle, {0, id, 2, 0, 0, 0, 0, 1, id}, indent));
            break;
        case 10:
            script.Add(MakeLine(kCmdScreenTone, {100, 50, 0, 200, 15, 1}, indent));
            break;
        default:
            script.Add(MakeLine(kCmdEmpty, {}, indent + 1));
            break;
        }
    }
    script.Add(TZynEventScriptLine());
}

// Filling the tables and building the script happen before the loop, so only the rendering is
// timed.
void BM_RenderScript(benchmark::State& state)
{
    TZynDataBase data;
    for (TCatalog* table : std::initializer_list<TCatalog*>{
             DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBStatus, DBAnimation,
             DBChipSet, DBSwitch, DBVariable, DBCommonEvent, DBJob, DBBattle->Commands.get()})
        Fill(*table, "Nom ");
    TZynMapTree tree;
    Fill(tree, "Carte ");
    TZynMap map(1);
    Fill(map.Events, "EV");
    TZynEventItem event(7);
    // Holds plain pointers to the event, tree and map above. Being declared after them, it is
    // destroyed before them.
    TEventScriptConverter converter;
    converter.EventId = 7;
    converter.Event = &event;
    converter.MapTree = &tree;
    converter.Map = &map;

    TZynEventScriptList script;
    BuildScript(script);
    // Sized once, so each pass assigns over the strings of the last one.
    std::vector<std::string> rows(script.Count());
    for (auto _ : state) {
        for (int32_t i = 0; i < script.Count(); ++i)
            rows[i] = converter.GetLineText(*script.GetLine(i));
        benchmark::DoNotOptimize(rows.data());
    }
    // Makes the reported rate script lines per second, not whole scripts.
    state.SetItemsProcessed(state.iterations() * script.Count());
}
BENCHMARK(BM_RenderScript)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    return goals::Run(argc, argv, {});
}
