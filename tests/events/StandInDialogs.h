#pragma once
// Stand-ins for the command dialogs in the tests of the choosers and the event editor's script:
// one registered for every command that map events offer but the movie, and for every
// battle-only command but the backdrop (so those two have no dialog). Each records how it was
// run and answers through StandInAnswer; without one it answers as a cancelled dialog.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "TOV_RT/ZD_Event.h"
#include "events/EvCmdBase.h"

// The chooser's commands by button index.
inline constexpr std::array<int32_t, 92> kChooserCodes = {
    10110, 10120, 10130, 10140, 10150, 10210, 10220, 10230, 10310, 10320, 10330, 10410, 10420, 10430, 10440,
    10450, 10460, 10470, 10480, 10490, 10500, 10610, 10620, 10630, 10640, 10650, 10660, 10670, 10680, 10690,
    10710, 10720, 10730, 10740, 10810, 10820, 10830, 10840, 10850, 10860, 10870, 10910, 10920, 11010, 11020,
    11030, 11040, 11050, 11060, 11070, 11110, 11120, 11130, 11210, 11310, 11320, 11330, 11340, 11350, 11410,
    11510, 11520, 11530, 11540, 11550, 11560, 11610, 11710, 11720, 11740, 11750, 11810, 11820, 11830, 11840,
    11910, 11930, 11950, 11960, 12010, 12110, 12120, 12210, 12220, 12310, 12320, 12330, 12410, 12420, 12510,
    1008, 1009,
};
inline constexpr int32_t kCodeWithoutDialog = 11560;
inline constexpr int32_t kBattleCodeWithDialog = 1005;
inline constexpr std::array<int32_t, 10> kBattleOnlyStandIns = {1005, 1006, 1007, 13110, 13120,
                                                                 13130, 13150, 13260, 13310, 13410};
inline constexpr int32_t kBattleCodeWithoutDialog = 13210;

struct TStandInRun {
    int32_t Code;
    TZynEventScriptList* Lines;
    int32_t EventId;
    TZynEventItem* Event;
    TZynMapTree* MapTree;
    TZynMap* Map;
    TZynMonGroupItem* Troop;
    QWidget* Owner;
};

// Every stand-in run since the test began.
extern std::vector<TStandInRun> StandInRuns;
// Acts as the dialog (may change its Lines and DataChanged) and answers Execute's result.
extern std::function<bool(TFormEvCmdBase&)> StandInAnswer;

// An answer that writes Block as the command's lines and confirms.
std::function<bool(TFormEvCmdBase&)> WriteLines(std::vector<TZynEventScriptLine> block);
