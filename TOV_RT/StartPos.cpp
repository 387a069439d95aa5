/*
 * Loads one picture strip per cell size at construction, then draws a mark by finding the strip
 * for the requested size and cutting one square from it.
 */
#include "TOV_RT/StartPos.h"

#include <string_view>

extern const std::string_view kEmbedded_STARTPOS1_bmp;
extern const std::string_view kEmbedded_STARTPOS2_bmp;
extern const std::string_view kEmbedded_STARTPOS3_bmp;
extern const std::string_view kEmbedded_STARTPOS4_bmp;

namespace {

// Entry i belongs to FSheets[i] and to the i-th embedded picture, so these orders must change
// together.
constexpr std::array<int32_t, 4> kSizes = {32, 16, 8, 4};

}  // namespace

TStartPosMark::TStartPosMark()
{
    const std::array<std::string_view, 4> pictures = {kEmbedded_STARTPOS1_bmp, kEmbedded_STARTPOS2_bmp,
                                                      kEmbedded_STARTPOS3_bmp, kEmbedded_STARTPOS4_bmp};
    for (size_t i = 0; i < FSheets.size(); ++i) {
        Picture bitmap;
        bitmap.LoadFromStream(pictures[i]);
        FSheets[i].AutoSize = true;
        FSheets[i].LoadFromBitmap(bitmap, {0, 0});
        FSheets[i].Transparent = true;
    }
}

void TStartPosMark::Draw(TCorviaBoard& board, int32_t x, int32_t y, int32_t kind, int32_t size, bool dim)
{
    for (size_t i = 0; i < kSizes.size(); ++i) {
        if (kSizes[i] != size)
            continue;
        TCorviaSheet& sheet = FSheets[i];
        // Set on each draw because the sheet is shared by dimmed and full marks.
        sheet.Opacity = dim ? 128 : 255;
        // Marks lie side by side: kind 4 at size 16 starts at x = 64.
        board.DrawSheet(x, y, sheet, Bounds(size * kind, 0, size, size));
    }
}
