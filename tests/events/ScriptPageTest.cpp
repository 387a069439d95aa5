/*
 * Checks how FilterScriptPaste trims pasted lines to what a map event or a battle event script can
 * hold. Scripts are written as indent and code pairs, turned into a line list, filtered in place
 * and compared as "indent:code" strings. One test runs a mixed clipboard through both kinds; the
 * other goes through the known commands and follower lines for battle events.
 */
#include "events/ScriptPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "events/EventCommands.h"
#include "tests/events/EventLines.h"

namespace {

using TShape = std::vector<std::pair<int32_t, int32_t>>;

// The shapes of the lines that remain of Shape.
std::vector<std::string> Filtered(const TShape& shape, TScriptKind kind)
{
    // The list is local, so each call filters a fresh copy of the shape.
    TZynEventScriptList lines;
    for (const auto& [indent, code] : shape)
        lines.Add(Line(code, {}, {}, indent));
    FilterScriptPaste(lines, kind);
    return LineShapes(lines);
}

TEST(ScriptPasteFilter, EachKindKeepsWhatItsScriptsRun)
{
    // Lines copied from anywhere: map-only and battle-only commands with bodies, branch and end
    // lines, commands both run, and the end line.
    const TShape clipboard = {
        {0, kCmdMessage},   {0, kCmdMessageLine},   {0, kCmdTeleport},       {0, kCmdCondition},
        {1, kCmdMoney},     {1, kCmdEmpty},         {0, kCmdConditionElse},  {1, kCmdEmpty},
        {0, kCmdConditionEnd}, {0, kCmdMoney},      {0, kCmdLevel},          {0, kCmdMonsterHp},
        {0, kCmdBattleCondition}, {1, kCmdSwitches}, {1, kCmdEmpty},         {0, kCmdBattleConditionElse},
        {1, kCmdEmpty},     {0, kCmdBattleConditionEnd}, {0, kCmdCallCommonEvent}, {0, kCmdChoice},
        {0, kCmdChoiceCase}, {1, kCmdEmpty},        {0, kCmdChoiceEnd},      {0, kCmdEmpty},
        {0, kCmdEnd},
    };
    struct TCase {
        TScriptKind Kind;
        std::vector<std::string> Kept;
    };
    // Each kind loses the other's condition with its whole block: 12010 to 22011 for battle
    // events, 13310 to 23311 for map events. Both drop the final kCmdEnd but keep the empty line
    // at indent 0 just before it.
    const TCase cases[] = {
        {TScriptKind::MapEvents,
         {"0:10110", "0:20110", "0:10810", "0:12010", "1:10310", "1:10", "0:22010", "1:10", "0:22011", "0:10310",
          "0:10420", "0:10140", "0:20140", "1:10", "0:20141", "0:10"}},
        {TScriptKind::BattleEvents,
         {"0:10110", "0:20110", "0:10310", "0:10420", "0:13110", "0:13310", "1:10210", "1:10", "0:23310", "1:10",
          "0:23311", "0:1005", "0:10140", "0:20140", "1:10", "0:20141", "0:10"}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Filtered(clipboard, c.Kind), c.Kept) << static_cast<int>(c.Kind);
    }
}

TEST(ScriptPasteFilter, BattleEventsKeepExactlyTheBattleChoosersCommands)
{
    // A head battle events do not offer goes with everything deeper below it, a branch line of
    // a command they do not run with the lines up to the next head at its depth.
    const int32_t offeredCodes[] = {1005,  1006,  1007,  10110, 10130, 10140, 10150, 10210, 10220, 10310,
                            10320, 10330, 10420, 10440, 10450, 10460, 10470, 10480, 10490, 11030,
                            11040, 11050, 11410, 11510, 11520, 11550, 12310, 12410, 12420, 13110,
                            13120, 13130, 13150, 13210, 13260, 13310, 13410};
    for (const TEventCommandInfo& command : EventCommands()) {
        const bool offered = std::ranges::find(offeredCodes, command.Code) != std::end(offeredCodes);
        // The deeper money line shows what happens to a body. An offered head keeps all three
        // lines; any other takes the line at indent 1 with it, and just the last line, back at
        // indent 0, remains.
        EXPECT_EQ(Filtered({{0, command.Code}, {1, kCmdMoney}, {0, kCmdMoney}}, TScriptKind::BattleEvents).size(),
                  offered ? 3u : 1u)
            << command.Code;
    }
    for (const int32_t follower : FollowerCodes()) {
        // These follower lines belong to commands battle events offer, so they stay even without
        // their head in front.
        const bool own = follower == kCmdMessageLine || follower == kCmdChoiceCase || follower == kCmdChoiceEnd ||
                         follower == kCmdCommentLine || follower == kCmdBattleConditionElse ||
                         follower == kCmdBattleConditionEnd;
        const std::vector<std::string> remains =
            own ? std::vector<std::string>{"0:" + std::to_string(follower), "0:10310"} : std::vector<std::string>{"0:10310"};
        // The money line is a head at the same indent, so it ends whatever a dropped follower
        // takes with it and must survive in both outcomes.
        EXPECT_EQ(Filtered({{0, follower}, {0, kCmdMoney}}, TScriptKind::BattleEvents), remains) << follower;
    }
}

}  // namespace
