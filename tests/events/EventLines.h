#pragma once
// Command lines for the event tests.
#include <string>
#include <vector>

#include "TOV_RT/ZD_Event.h"

inline TZynEventScriptLine Line(int32_t code, std::vector<int32_t> params = {}, std::string text = {},
                                int32_t indent = 0)
{
    TZynEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Text = std::move(text);
    line.Params = std::move(params);
    return line;
}

// "indent:code" of each line, for comparisons of a script's shape.
inline std::vector<std::string> LineShapes(const TZynEventScriptList& lines)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < lines.Count(); ++i)
        rows.push_back(std::to_string(lines.GetLine(i)->Indent) + ":" + std::to_string(lines.GetLine(i)->Code));
    return rows;
}
