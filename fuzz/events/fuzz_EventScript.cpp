// Command lines come from project files and clipboard blocks with any code, indent and
// parameters: every line must render without raising, behind its indent, and the extent and
// the bodies of every command must stay inside the script.
#include <cstdint>
#include <string>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "events/EventCommands.h"
#include "events/EventScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TZynDataBase database;
    static TZynMapTree tree;
    static TZynMap map(1);
    static TZynMonGroupItem troop(1);
    if (tree.Count() == 0) {
        tree.SetCount(3);
        map.Events.SetCount(3);
        troop.Members->SetCount(2);
    }

    TZynEventScriptList lines;
    TMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
    try {
        lines.LoadFromStream(stream);
    } catch (const EReadError&) {
        return 0;
    }
    TEventScriptConverter converter;
    converter.EventId = 1;
    converter.MapTree = &tree;
    converter.Map = &map;
    converter.Troop = &troop;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const TZynEventScriptLine& line = *lines.GetLine(i);
        const std::string text = converter.GetLineText(line);
        const size_t blanks = text.find_first_not_of(' ');
        Check(blanks != std::string::npos && blanks % 2 == 0);

        const int32_t extent = CommandExtent(lines, i);
        Check(extent >= 1 && extent <= lines.Count() - i);
        if (line.Code >= kFirstFollowerCode)
            continue;
        TZynEventScriptList block;
        for (int32_t k = i; k < i + extent; ++k)
            block.Add(*lines.GetLine(k));
        TCommandBodies bodies;
        CollectBodies(block, bodies);
        TZynEventScriptList rebuilt;
        if (line.Code == kCmdChoice)
            AppendChoice(rebuilt, ChoiceTexts(block), line.GetParam(0), bodies);
        else
            AppendCommand(rebuilt, line, bodies);
        Check(rebuilt.Count() >= 1 && rebuilt.GetLine(0)->Indent == 0);
    }
    return 0;
}
