#pragma once
// What the stand-in player understands of its command line, and the picture it shows: the
// start map around the party's start position, or a monster group on its terrain's backdrop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>

enum class TPlayerMode { TestPlay, BattleTest };

struct TPlayerCommand {
    TPlayerMode Mode = TPlayerMode::TestPlay;
    bool ShowTitle = false;
    bool FullScreen = false;
    int32_t GroupId = 0;
    int32_t Formation = 0;  // 0 the terrain's, 1 spread, 2 close
    int32_t Condition = 0;
    int32_t TerrainId = 0;
};

// "TestPlay {ShowTitle|HideTitle} {FullScreen|Window}" or "BattleTest HideTitle
// {FullScreen|Window} <group> <formation> <condition> <terrain>"; no word at all starts the game
// with its title in a window; nothing for anything else.
std::optional<TPlayerCommand> ParsePlayerCommand(const std::vector<std::string>& arguments);

// The screen of the game, 320 x 240 pixels.
constexpr int32_t kPlayerScreenWidth = 320;
constexpr int32_t kPlayerScreenHeight = 240;

// Loads the project of Folder (ending with the separator) and draws what the command shows.
// A project that does not load raises Exception with a French message.
QImage RenderPlayerScene(const std::string& folder, const TPlayerCommand& command);

// Where a window's client area of that size shows the scene: twice its size where there is
// room, else as large as fits with its proportions; centred.
QRect PlayerSceneRect(QSize client);

// The client size the window opens with on a screen whose free area is Available: the whole
// scene as large as PlayerSceneRect shows it, once the window's frame is taken off.
QSize PlayerWindowSize(QSize available);
