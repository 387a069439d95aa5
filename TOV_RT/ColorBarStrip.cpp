/*
 * Paints one 45-degree piece of the hue strip in 24-bit colour and reduces it to 8 bits at the
 * end. Each column has one hue, which the rows darken or lighten.
 */
#include "TOV_RT/ColorBarStrip.h"

#include <cmath>

namespace {

// The fully saturated colour of a hue in degrees, each channel 0..255.
void SaturatedHue(int hue, double rgb[3])
{
    // Hue 90 gives sector 1.5, so rising is 0.5 and row 1 yields 127.5, 255, 0.
    const double sector = hue / 60.0;
    const double rising = sector - std::floor(sector);
    const double values[6][3] = {{1, rising, 0}, {1 - rising, 1, 0}, {0, 1, rising},
                                 {0, 1 - rising, 1}, {rising, 0, 1}, {1, 0, 1 - rising}};
    for (int c = 0; c < 3; ++c)
        rgb[c] = 255 * values[static_cast<int>(sector) % 6][c];
}

}  // namespace

Picture ColorBarPicture(int number)
{
    TOV_ASSERT(number >= 1 && number <= kColorBarCount);
    Picture strip;
    strip.SetFormat(kColorBarWidth, kColorBarHeight, 24);
    for (int x = 0; x < kColorBarWidth; ++x) {
        double saturated[3];
        // Picture 8 ends at hue 45 * 7 + 44 = 359, so the sector stays below 6.
        SaturatedHue(kColorBarWidth * (number - 1) + x, saturated);
        for (int y = 0; y < kColorBarHeight; ++y) {
            uint8_t* pixel = strip.ScanLine(y) + 3 * x;
            for (int c = 0; c < 3; ++c) {
                // Rows 0..7 rise from near black to the colour, rows 8..15 fade towards white.
                const double value = y < 8 ? saturated[c] * (y + 1) / 8
                                           : saturated[c] + (255 - saturated[c]) * (y - 8) / 8;
                // 24-bit rows store blue first, so red goes to byte 2.
                pixel[2 - c] = static_cast<uint8_t>(std::lround(value));
            }
        }
    }
    return QuantizeTo8Bits(strip);
}
