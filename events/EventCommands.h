#pragma once
// What every event command line is: the codes, the table of commands with their captions and
// where they are offered, the layouts of the commands that hold other commands, and the extent
// of a command in a script. The dialogs write these layouts, the renderer, the script editors and
// the search read them, and the game player interprets the same lines.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "TOV_RT/ZD_Event.h"

// Special lines.
inline constexpr int32_t kCmdEnd = 0;     // the closing line of a script
inline constexpr int32_t kCmdEmpty = 10;  // the last line of every body

// Messages and flow control.
inline constexpr int32_t kCmdMessage = 10110;
inline constexpr int32_t kCmdMessageOptions = 10120;
inline constexpr int32_t kCmdFaceOptions = 10130;
inline constexpr int32_t kCmdChoice = 10140;
inline constexpr int32_t kCmdNumberInput = 10150;
inline constexpr int32_t kCmdCondition = 12010;
inline constexpr int32_t kCmdLabel = 12110;
inline constexpr int32_t kCmdGoToLabel = 12120;
inline constexpr int32_t kCmdLoop = 12210;
inline constexpr int32_t kCmdBreakLoop = 12220;
inline constexpr int32_t kCmdStopParallel = 12310;
inline constexpr int32_t kCmdEraseEvent = 12320;
inline constexpr int32_t kCmdCallEvent = 12330;
inline constexpr int32_t kCmdComment = 12410;
inline constexpr int32_t kCmdGameOver = 12420;
inline constexpr int32_t kCmdTitleScreen = 12510;

// Switches, variables, timers, money, items, party and heroes.
inline constexpr int32_t kCmdSwitches = 10210;
inline constexpr int32_t kCmdVariables = 10220;
inline constexpr int32_t kCmdTimer = 10230;
inline constexpr int32_t kCmdMoney = 10310;
inline constexpr int32_t kCmdItems = 10320;
inline constexpr int32_t kCmdParty = 10330;
inline constexpr int32_t kCmdExperience = 10410;
inline constexpr int32_t kCmdLevel = 10420;
inline constexpr int32_t kCmdBaseValues = 10430;
inline constexpr int32_t kCmdSkills = 10440;
inline constexpr int32_t kCmdEquipment = 10450;
inline constexpr int32_t kCmdHp = 10460;
inline constexpr int32_t kCmdMp = 10470;
inline constexpr int32_t kCmdState = 10480;
inline constexpr int32_t kCmdFullHeal = 10490;
inline constexpr int32_t kCmdEnemyAttack = 10500;
inline constexpr int32_t kCmdHeroName = 10610;
inline constexpr int32_t kCmdHeroTitle = 10620;
inline constexpr int32_t kCmdHeroGraphic = 10630;
inline constexpr int32_t kCmdHeroFace = 10640;
inline constexpr int32_t kCmdVehicleGraphic = 10650;
inline constexpr int32_t kCmdClassChange = 1008;
inline constexpr int32_t kCmdBattleCommands = 1009;

// System settings, battles, shops, places, movement and menus.
inline constexpr int32_t kCmdSystemMusic = 10660;
inline constexpr int32_t kCmdSystemSound = 10670;
inline constexpr int32_t kCmdSystemGraphic = 10680;
inline constexpr int32_t kCmdBattle = 10710;
inline constexpr int32_t kCmdShop = 10720;
inline constexpr int32_t kCmdInn = 10730;
inline constexpr int32_t kCmdNameInput = 10740;
inline constexpr int32_t kCmdTeleport = 10810;
inline constexpr int32_t kCmdMemorizePlace = 10820;
inline constexpr int32_t kCmdRecallPlace = 10830;
inline constexpr int32_t kCmdRideVehicle = 10840;
inline constexpr int32_t kCmdVehiclePlace = 10850;
inline constexpr int32_t kCmdEventPlace = 10860;
inline constexpr int32_t kCmdSwapEvents = 10870;
inline constexpr int32_t kCmdTerrainId = 10910;
inline constexpr int32_t kCmdEventIdAt = 10920;
inline constexpr int32_t kCmdMoveEvent = 11330;
inline constexpr int32_t kCmdProceedMoves = 11340;
inline constexpr int32_t kCmdStopMoves = 11350;
inline constexpr int32_t kCmdTeleportPoints = 11810;
inline constexpr int32_t kCmdTeleportAllowed = 11820;
inline constexpr int32_t kCmdEscapePoint = 11830;
inline constexpr int32_t kCmdEscapeAllowed = 11840;
inline constexpr int32_t kCmdSaveMenu = 11910;
inline constexpr int32_t kCmdSaveAllowed = 11930;
inline constexpr int32_t kCmdMainMenu = 11950;
inline constexpr int32_t kCmdMenuAllowed = 11960;

// Screen, pictures, waiting, music, sound, keys and the map.
inline constexpr int32_t kCmdTransitions = 10690;
inline constexpr int32_t kCmdEraseScreen = 11010;
inline constexpr int32_t kCmdShowScreen = 11020;
inline constexpr int32_t kCmdScreenTone = 11030;
inline constexpr int32_t kCmdScreenFlash = 11040;
inline constexpr int32_t kCmdScreenShake = 11050;
inline constexpr int32_t kCmdScrollScreen = 11060;
inline constexpr int32_t kCmdWeather = 11070;
inline constexpr int32_t kCmdShowPicture = 11110;
inline constexpr int32_t kCmdMovePicture = 11120;
inline constexpr int32_t kCmdErasePicture = 11130;
inline constexpr int32_t kCmdShowAnimation = 11210;
inline constexpr int32_t kCmdHeroTransparency = 11310;
inline constexpr int32_t kCmdFlashEvent = 11320;
inline constexpr int32_t kCmdWait = 11410;
inline constexpr int32_t kCmdPlayMusic = 11510;
inline constexpr int32_t kCmdFadeMusic = 11520;
inline constexpr int32_t kCmdMemorizeMusic = 11530;
inline constexpr int32_t kCmdPlayMemorizedMusic = 11540;
inline constexpr int32_t kCmdPlaySound = 11550;
inline constexpr int32_t kCmdPlayMovie = 11560;
inline constexpr int32_t kCmdKeyInput = 11610;
inline constexpr int32_t kCmdChangeTileSet = 11710;
inline constexpr int32_t kCmdChangePanorama = 11720;
inline constexpr int32_t kCmdEncounterRate = 11740;
inline constexpr int32_t kCmdChangeTile = 11750;

// Battle events only.
inline constexpr int32_t kCmdCallCommonEvent = 1005;
inline constexpr int32_t kCmdForceEscape = 1006;
inline constexpr int32_t kCmdCombo = 1007;
inline constexpr int32_t kCmdMonsterHp = 13110;
inline constexpr int32_t kCmdMonsterMp = 13120;
inline constexpr int32_t kCmdMonsterState = 13130;
inline constexpr int32_t kCmdShowMonster = 13150;
inline constexpr int32_t kCmdBattleBackdrop = 13210;
inline constexpr int32_t kCmdBattleAnimation = 13260;
inline constexpr int32_t kCmdBattleCondition = 13310;
inline constexpr int32_t kCmdEndBattle = 13410;

// Continuation and branch lines: the head's code plus 10000, counting on.
inline constexpr int32_t kCmdMessageLine = 20110;
inline constexpr int32_t kCmdChoiceCase = 20140;
inline constexpr int32_t kCmdChoiceEnd = 20141;
inline constexpr int32_t kCmdBattleVictory = 20710;
inline constexpr int32_t kCmdBattleEscape = 20711;
inline constexpr int32_t kCmdBattleDefeat = 20712;
inline constexpr int32_t kCmdBattleEnd = 20713;
inline constexpr int32_t kCmdShopTrade = 20720;
inline constexpr int32_t kCmdShopNoTrade = 20721;
inline constexpr int32_t kCmdShopEnd = 20722;
inline constexpr int32_t kCmdInnRest = 20730;
inline constexpr int32_t kCmdInnNoRest = 20731;
inline constexpr int32_t kCmdInnEnd = 20732;
inline constexpr int32_t kCmdConditionElse = 22010;
inline constexpr int32_t kCmdConditionEnd = 22011;
inline constexpr int32_t kCmdLoopEnd = 22210;
inline constexpr int32_t kCmdCommentLine = 22410;
inline constexpr int32_t kCmdBattleConditionElse = 23310;
inline constexpr int32_t kCmdBattleConditionEnd = 23311;

// Codes from here on are continuation and branch lines; every head lies below.
inline constexpr int32_t kFirstFollowerCode = 20000;

// The choice's branch line p0 of the cancel branch.
inline constexpr int32_t kChoiceCancelBranch = 4;
// The choice's cancel case that runs a branch of its own.
inline constexpr int32_t kChoiceCancelOwnBranch = 5;

// One command: its dialog's caption and the choosers that offer it.
struct TEventCommandInfo {
    int32_t Code;
    const char* Caption;
    bool InMapEvents;     // offered for map and common events
    bool InBattleEvents;  // offered for battle events
};

// Every command, in the order of the index of codes.
std::span<const TEventCommandInfo> EventCommands();
// The command of a head code; nullptr for any other code.
const TEventCommandInfo* FindEventCommand(int32_t code);
// The continuation and branch codes, ascending.
std::span<const int32_t> FollowerCodes();
// True for the commands that exist only in battle events.
bool IsBattleOnlyCommand(int32_t code);
// "TFormEvCmd" and the code in five digits ("TFormEvCmd01005"); the code is also its help context.
std::string CommandDialogClassName(int32_t code);

// The number of lines of the command at Index: the line itself and every following line that is
// deeper, or at its indent with a continuation or branch code. Index must lie inside the list.
int32_t CommandExtent(const TZynEventScriptList& lines, int32_t index);

// The bodies of a branching command by slot: a choice's four choices and its cancel branch
// (slot 4); a battle's victory, escape and defeat; a shop's or an inn's outcome and its opposite;
// a condition's body and its else body; a loop's body. An empty body is written as its empty
// line alone.
struct TCommandBodies {
    static constexpr int32_t kSlots = 5;
    std::array<TZynEventScriptList, kSlots> Body;
};

// The bodies of the command whose block Lines holds (its head first): every line deeper than the
// head goes to the body that the last branch line before it selects, with its relative depth and
// its closing empty line. Lines before the first branch line of a layout whose first body has no
// branch line of its own are dropped.
void CollectBodies(const TZynEventScriptList& lines, TCommandBodies& bodies);

// Appends Head at indent 0 and, for a battle, shop, inn, condition, loop or battle condition,
// the branch lines and bodies that its parameters call for; the bodies go one level deeper with
// their relative depths kept. Any other code is appended alone; a choice goes through AppendChoice.
void AppendCommand(TZynEventScriptList& lines, const TZynEventScriptLine& head,
                   const TCommandBodies& bodies);

// The number of choices: one more than the index of the last of the second to the fourth texts
// that is not empty, and at least one.
int32_t ChoiceCount(const std::array<std::string, 4>& texts);
// The texts of a choice block's branch lines (empty for choices that it lacks).
std::array<std::string, 4> ChoiceTexts(const TZynEventScriptList& lines);
// Appends a choice: the head (the counted texts joined by "/", p0 the cancel case), a branch line
// and body for each choice, the cancel branch when the cancel case is 5, and the end line.
void AppendChoice(TZynEventScriptList& lines, const std::array<std::string, 4>& texts,
                  int32_t cancelCase, const TCommandBodies& bodies);

// Appends a message or a comment: the head with the first text, then one continuation line for
// each further text.
void AppendTextCommand(TZynEventScriptList& lines, int32_t code, std::span<const std::string> texts);

// The first parameter of a 11330 line that holds its route, one encoded byte a parameter.
inline constexpr int32_t kMoveEventRouteParam = 4;
// The encoded route of a 11330 line: each parameter's low eight bits, so that a damaged
// parameter costs one move's meaning rather than the whole route.
std::string MoveEventRouteBytes(const TZynEventScriptLine& line);
