#pragma once
// Pictures for the tests of the dialogs that preview a block of a material picture.
#include <cstdint>

#include "TOV_RT/CorviaSheet.h"
#include "tests/shell/ShellDialogs.h"

// A picture of Across x Down blocks of Width x Height whose pixels hold their block's number
// from 1, row by row.
inline Picture NumberedBlocks(int32_t across, int32_t down, int32_t width, int32_t height)
{
    Picture picture = IndexedPicture(across * width, down * height);
    for (int32_t y = 0; y < down * height; ++y)
        for (int32_t x = 0; x < across * width; ++x)
            picture.ScanLine(y)[x] = static_cast<uint8_t>(1 + x / width + across * (y / height));
    return picture;
}

// The block number that the sheet's pixel holds.
inline int32_t BlockAt(const TCorviaSheet& sheet, int32_t x, int32_t y)
{
    return sheet.Pixels()[static_cast<size_t>(y * sheet.Width() + x)];
}
