#pragma once
// The tone sample strip's pictures: side by side, eight 45 x 16 pictures form a 360 x 16 strip
// with one hue per degree from left to right, going from dark at the top through the saturated
// colour (rows 7 and 8) to light at the bottom. Each is an 8-bit picture with its own palette.
#include "TOV_RT/Picture.h"

inline constexpr int kColorBarCount = 8;
inline constexpr int kColorBarWidth = 45;
inline constexpr int kColorBarHeight = 16;

// Picture Number (1 to 8) of the strip, from hue 45 x (Number - 1).
Picture ColorBarPicture(int number);
