#pragma once
// A tile-set picture in which every 8 x 8 quarter tells where it lies: its first pixel holds
// 1 + its column of quarters, its second 100 + its row, the others a filler; every palette
// entry keeps its own 16-bit colour. Drawn at 16 pixels a tile, the board then tells which
// quarter of the picture landed where.
#include <array>
#include <filesystem>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "tests/support/TestSupport.h"

inline Picture SyntheticChipSetPicture()
{
    Picture picture;
    picture.SetFormat(480, 256, 8);
    picture.Palette.resize(256);
    for (int i = 0; i < 256; ++i)
        picture.Palette[i] = {static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>((i >> 5) << 2), 0, 0};
    for (int32_t y = 0; y < 256; ++y) {
        uint8_t* row = picture.ScanLine(y);
        for (int32_t x = 0; x < 480; ++x) {
            const int32_t qx = x / 8;
            const int32_t qy = y / 8;
            if (y % 8 == 0 && x % 8 == 0)
                row[x] = static_cast<uint8_t>(1 + qx);
            else if (y % 8 == 0 && x % 8 == 1)
                row[x] = static_cast<uint8_t>(100 + qy);
            else
                row[x] = static_cast<uint8_t>(200 + (qx + qy) % 50);
        }
    }
    return picture;
}

inline void BlankArea(Picture& picture, int32_t left, int32_t top, int32_t width, int32_t height)
{
    for (int32_t y = top; y < top + height; ++y)
        std::fill_n(picture.ScanLine(y) + left, width, 0);
}

// Copies a 16 x 16 block of the picture onto another place of it.
inline void CopyBlock(Picture& picture, TPoint from, TPoint to)
{
    for (int32_t y = 0; y < 16; ++y)
        std::copy_n(picture.ScanLine(from.Y + y) + from.X, 16, picture.ScanLine(to.Y + y) + to.X);
}

// Saves the picture as the project's ChipSet/<Name>.bmp, the project being a fresh test folder.
inline void InstallChipSetPicture(const Picture& picture, const std::string& name)
{
    ProjectFolder = TestFolder().string() + "/";
    std::filesystem::create_directories(ProjectFolder + "ChipSet");
    picture.SaveToFile(ProjectFolder + "ChipSet/" + name + ".bmp");
}

// The palette index of a board pixel.
inline int32_t BoardIndex(const TCorviaBoard& board, int32_t x, int32_t y)
{
    const uint16_t pixel = board.GetScanLine(y)[x];
    return (pixel >> 11) | (((pixel >> 5) & 63) << 5);
}

// The picture position of the quarter drawn with its top-left corner at (X, Y), 1:1.
inline TPoint DrawnQuarter(const TCorviaBoard& board, int32_t x, int32_t y)
{
    return {(BoardIndex(board, x, y) - 1) * 8, (BoardIndex(board, x + 1, y) - 100) * 8};
}

// The four quarters of the 16 x 16 tile drawn at (X, Y): top-left, top-right, bottom-left,
// bottom-right.
inline std::array<TPoint, 4> DrawnQuarters(const TCorviaBoard& board, int32_t x = 0, int32_t y = 0)
{
    return {DrawnQuarter(board, x, y), DrawnQuarter(board, x + 8, y), DrawnQuarter(board, x, y + 8),
            DrawnQuarter(board, x + 8, y + 8)};
}

// The quarters of the 16 x 16 block at (X, Y) of the picture.
inline std::array<TPoint, 4> BlockQuarters(int32_t x, int32_t y)
{
    return {TPoint{x, y}, TPoint{x + 8, y}, TPoint{x, y + 8}, TPoint{x + 8, y + 8}};
}
