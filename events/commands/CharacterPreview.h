#pragma once
// The previews of a character walking in place: a character set holds each character's block
// of 72 x 128 pixels, four blocks across, and a block holds the three steps of each facing.
#include <cstdint>
#include <string>

#include "platform/Geometry.h"

inline constexpr int32_t kCharacterBlockWidth = 72;
inline constexpr int32_t kCharacterBlockHeight = 128;
// The ticks after which a walking preview starts again: four facings of 16 ticks.
inline constexpr int32_t kWalkingCycle = 64;

class QPainter;
class QSize;
class TCorviaSheet;

// The frame of the block that a hero's preview shows at Tick: the steps middle, left, middle,
// right, turning every 16 ticks from facing down to left, up and right.
TRect HeroGraphicFrame(int32_t tick);
// The same for a vehicle, which turns from facing left to up, right and down.
TRect VehicleGraphicFrame(int32_t tick);

// Reads the block of character Index of the character set Name into Sheet (72 x 128); an index
// past the set's eight characters reads the nearest one.
void LoadCharacterBlock(TCorviaSheet& sheet, const std::string& name, int32_t index);

// A board of Size filled with the sheet's colour 0, Frame drawn on it twice as large at
// (Left, 0) with the sheet's own transparency and opacity.
void PaintWalkingFrame(QPainter& canvas, TCorviaSheet& sheet, QSize size, int32_t left, const TRect& frame);
