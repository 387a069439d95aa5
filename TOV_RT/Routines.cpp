/*
 * Reads and writes a project's game title, and supplies the drawing and rectangle arithmetic for
 * selections and previews. DrawCursorFrame turns its colours into board pixels and draws through
 * FillBoardRect, which does the clipping. Rectangles are half-open: Right and Bottom lie one past
 * the last pixel or cell.
 */
#include "TOV_RT/Routines.h"

#include <algorithm>

#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "TOV_RT/RuntimeData.h"

std::string ReadGameTitle(const std::string& folder)
{
    return TIniFile(GameIniFileName(AddBackslash(folder))).ReadString(GameIniSection, "GameTitle", "Untitled");
}

void WriteGameTitle(const std::string& folder, const std::string& title)
{
    TIniFile file(GameIniFileName(AddBackslash(folder)));
    file.WriteString(GameIniSection, "GameTitle", title);
    file.UpdateFile();
}

uint16_t ColorToBoardPixel(TColor color)
{
    const TRgb rgb = ColorToRgb(color);
    // Keeps the top 5, 6 and 5 bits of red, green and blue: 255, 128, 0 becomes 31, 32, 0 and so
    // 0xFC00.
    return static_cast<uint16_t>((rgb.R >> 3) << 11 | (rgb.G >> 2) << 5 | rgb.B >> 3);
}

void FillBoardRect(TCorviaBoard& board, const TRect& rect, uint16_t pixel)
{
    // Clipping first keeps the row numbers and column offsets within the board, so a cursor may
    // hang over its edge.
    const TRect part = Intersect(rect, {0, 0, board.GetWidth(), board.GetHeight()});
    for (int32_t y = part.Top; y < part.Bottom; ++y)
        std::fill(board.GetScanLine(y) + part.Left, board.GetScanLine(y) + part.Right, pixel);
}

void DrawCursorFrame(TCorviaBoard& board, TColor color, const TRect& rect)
{
    const uint16_t colors[4] = {ColorToBoardPixel(0x000000), ColorToBoardPixel(color), ColorToBoardPixel(0xFFFFFF),
                                ColorToBoardPixel(0x000000)};
    for (int32_t inset = 0; inset < 4; ++inset) {
        // Each side moves in by one pixel per ring. A 4 by 4 rectangle gets rings 0 and 1 only,
        // since inset 2 leaves no width.
        const TRect r{rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
        if (r.IsEmpty())
            break;
        FillBoardRect(board, {r.Left, r.Top, r.Right, r.Top + 1}, colors[inset]);
        FillBoardRect(board, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, colors[inset]);
        FillBoardRect(board, {r.Left, r.Top, r.Left + 1, r.Bottom}, colors[inset]);
        FillBoardRect(board, {r.Right - 1, r.Top, r.Right, r.Bottom}, colors[inset]);
    }
}

TRect ScaleRect(const TRect& rect, int32_t factor)
{
    return {rect.Left * factor, rect.Top * factor, rect.Right * factor, rect.Bottom * factor};
}

TRect PointsToRect(TPoint a, TPoint b)
{
    // The + 1 takes in the far cell: (5,2) and (3,4) give 3, 2, 6, 5, whichever comes first.
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1};
}

TRect FitRect(const TRect& area, const TRect& size)
{
    const int64_t areaWidth = area.Right;
    const int64_t areaHeight = area.Bottom;
    int64_t width = size.Right;
    int64_t height = size.Bottom;
    // A size of 0 by 20 in an area of 0 by 10 reaches the division by width, which must then yield
    // 0.
    auto divide = [](int64_t a, int64_t b) { return b == 0 ? 0 : a / b; };
    if (width > areaWidth || height > areaHeight) {
        // Cross-multiplying in 64 bits finds the tighter side without rounding. For 200 by 100 in
        // 100 by 100, 10000 is not above 20000, so the width limits: the result is 100 by 50 with
        // top 25.
        if (areaWidth * height > width * areaHeight) {
            width = divide(width * areaHeight, height);
            height = areaHeight;
        } else {
            height = divide(height * areaWidth, width);
            width = areaWidth;
        }
    }
    const auto left = static_cast<int32_t>((areaWidth - width) / 2);
    const auto top = static_cast<int32_t>((areaHeight - height) / 2);
    return Bounds(left, top, static_cast<int32_t>(width), static_cast<int32_t>(height));
}

// Half the distance, cut to whole pixels: 1 gives 0, 9 gives 4, 40 or more gives 20, and a
// negative distance gives 0.
int32_t AutoScrollStep(int32_t distance) { return Clamp(distance / 2, 0, 20); }

std::string FormatRange(int32_t first, int32_t last)
{
    if (first == last)
        return std::to_string(first);
    return std::to_string(first) + "-" + std::to_string(last);
}
