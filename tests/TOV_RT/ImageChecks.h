#pragma once
// Checks the image-library tests share: pictures compared row by row, sheets written and read
// as rows of digits.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaSheet.h"

inline void ExpectSamePictures(const Picture& a, const Picture& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    ASSERT_EQ(a.BitsPerPixel(), b.BitsPerPixel());
    for (int32_t y = 0; y < a.Height(); ++y)
        ASSERT_EQ(0, std::memcmp(a.ScanLine(y), b.ScanLine(y), a.RowBytes())) << "row " << y;
}

// A folded 5-6-5 colour.
inline uint16_t Fold(int r, int g, int b) { return static_cast<uint16_t>(r * 2048 + g * 32 + b); }

// Gives the sheet the size of Rows and pixel (x, y) the digit Rows[y][x], '.' being 0.
inline void FillSheet(TCorviaSheet& sheet, const std::vector<std::string>& rows)
{
    sheet.SetSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            sheet.GetScanLine(int32_t(y))[x] = rows[y][x] == '.' ? 0 : uint8_t(rows[y][x] - '0');
}

// Pixel(x, y) of a Width x Height surface as rows of digits: '.' for 0, '#' above 9.
template <typename PixelAt>
std::vector<std::string> DigitRows(int32_t width, int32_t height, PixelAt pixel)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < height; ++y) {
        std::string row;
        for (int32_t x = 0; x < width; ++x) {
            const unsigned p = pixel(x, y);
            row += p == 0 ? '.' : p <= 9 ? char('0' + p) : '#';
        }
        rows.push_back(row);
    }
    return rows;
}
