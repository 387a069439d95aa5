/*
 * Refills a caller's script list from a repeating cycle of four line kinds, with no randomness, so
 * equal arguments give equal scripts.
 */
#pragma once
// A script of messages, branches and commands with a few parameters, as authors write them.
#include <cstdint>
#include <string>

#include "TOV_RT/ZD_Event.h"

inline void FillScript(TZynEventScriptList& script, int32_t seed, int32_t lines, const std::string& message)
{
    script.Clear();
    // Stops one short because the default line added last completes the count: 200 gives 199
    // cycled lines plus that one.
    for (int32_t i = 0; i < lines - 1; ++i) {
        TZynEventScriptLine line;
        switch ((seed + i) % 4) {
        case 0:
            line.Code = 10110;
            line.Text = message;
            break;
        case 1:
            line.Code = 12010;
            line.Indent = 1;
            // For seeds from zero up, the second value stays within 1 to 5000: seed 499 gives 500.
            line.Params = {0, seed % 5000 + 1, 0, 0, 1, 0};
            break;
        case 2:
            line.Code = 10220;
            line.Indent = 2;
            line.Params = {0, 12, 12, 0, 0, 100000 + i};
            break;
        default:
            line.Code = 10;
            line.Indent = 1;
            break;
        }
        script.Add(std::move(line));
    }
    script.Add(TZynEventScriptLine());
}
