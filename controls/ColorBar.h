#pragma once
// The tone sample strip: eight 45 x 16 hue sheets drawn side by side through a screen tone.
#include <array>
#include <cstdint>
#include <memory>

#include "TOV_RT/ColorBarStrip.h"
#include "TOV_RT/CorviaSheet.h"

class QPainter;

class TColorBar {
public:
    TColorBar();

    // Tints all eight sheets (percentages, 100 unchanged); unchanged values refold nothing.
    void SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation);
    // Paints 360 x 96 pixels from the canvas's top-left corner: the strip, black below it.
    void Draw(QPainter& canvas);

    std::array<std::unique_ptr<TCorviaSheet>, kColorBarCount> Sheets;
};
