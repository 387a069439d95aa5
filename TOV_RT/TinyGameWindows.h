#pragma once
// The battle window of the database editor's 320 x 240 battle previews, drawn from the
// project's system graphics.
#include <cstdint>
#include <string>

#include "TOV_RT/CorviaSheet.h"

// The project's System and System2 pictures, and how windows are cut from them.
class TZynTinySystemGraphic {
public:
    TZynTinySystemGraphic();

    // Finds both pictures in the project or the package and loads them; a failure raises.
    void LoadPictures(const std::string& systemName, const std::string& system2Name);
    // Fills the rectangle from the 32 x 32 background block of the System picture, tiled or
    // stretched as the system record's menu background says.
    void DrawBackground(TCorviaSheet& sheet, int32_t x, int32_t y, int32_t width, int32_t height);
    // Draws the window frame's 8 x 8 pieces around the rectangle; nothing below 8 x 8.
    void DrawFrame(TCorviaSheet& sheet, int32_t x, int32_t y, int32_t width, int32_t height);

    TCorviaSheet SystemSheet;   // 160 x 80
    TCorviaSheet System2Sheet;  // 80 x 96
    TCorviaSheet ScreenSheet;   // 320 x 240
};

// The system graphics of the open project with the face shown in place of the heroes'.
class TZynTinySystem {
public:
    TZynTinySystem();

    // The pictures the system record names, and the built-in face.
    void Reload();

    TZynTinySystemGraphic Graphic;
    TCorviaSheet FaceSheet;  // 48 x 48, transparent
};

// The battle window at the bottom of the preview screen.
class TZynTinyWindow {
public:
    TZynTinyWindow();
    virtual ~TZynTinyWindow() = default;
    TZynTinyWindow(const TZynTinyWindow&) = delete;
    TZynTinyWindow& operator=(const TZynTinyWindow&) = delete;

    // Layout as the battle settings' interface: 0 normal, 1 alternate, 2 gauges.
    void Setup(int32_t layout, bool small, bool transparent);
    void SetSmall(bool small);
    // The window is no longer set up afterwards.
    virtual void FreeSheets();
    bool IsSetUp() const { return FrameSheet.Width() > 0 && FrameSheet.Height() > 0; }
    void Draw(TCorviaBoard& board);

    TCorviaSheet FrameSheet;
    TCorviaSheet SpareSheet;
    TCorviaSheet BackSheet;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t W = 0;
    int32_t H = 0;
    int32_t GaugeOffset = 0;
    int32_t Layout = 0;
    bool Small = false;
    bool Transparent = false;
    TZynTinySystem System;
};
