#pragma once
// The game title in a project's TOV_RT.ini; the frames, rectangles, scrolling steps and number
// ranges of selections and previews.
#include <cstdint>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "platform/Geometry.h"

// GameTitle of the folder's TOV_RT.ini; "Untitled" when the file or the key is missing.
std::string ReadGameTitle(const std::string& folder);
// Writes GameTitle and the file at once.
void WriteGameTitle(const std::string& folder, const std::string& title);

// A colour as a pixel of a 16-bit board.
uint16_t ColorToBoardPixel(TColor color);
// Fills the part of Rect that lies on the board.
void FillBoardRect(TCorviaBoard& board, const TRect& rect, uint16_t pixel);
// The selection cursor of pictures and palettes: one-pixel outlines, black at Rect, Color one
// pixel inside, white two inside, black three inside.
void DrawCursorFrame(TCorviaBoard& board, TColor color, const TRect& rect);

// Every coordinate times Factor (cells to pixels).
TRect ScaleRect(const TRect& rect, int32_t factor);
// The cells A and B and everything between them.
TRect PointsToRect(TPoint a, TPoint b);
// The size Size.Right x Size.Bottom shrunk to fit Area.Right x Area.Bottom with its proportions
// kept (never enlarged), centred in it.
TRect FitRect(const TRect& area, const TRect& size);

// Pixels to scroll per tick with the mouse Distance pixels beyond a view's edge: 0 to 20.
int32_t AutoScrollStep(int32_t distance);

// "3" for 3 to 3, "1-12" for 1 to 12.
std::string FormatRange(int32_t first, int32_t last);
