/*
 * Small value types compared field by field, with the arithmetic for them. Bounds turns a corner
 * and a size into edges, Intersect clips one rectangle by another, and the two colour functions
 * pack and unpack channels.
 */
#pragma once
// Points, rectangles (right and bottom edges exclusive) and colours written as $00BBGGRR.
#include <algorithm>
#include <cstdint>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Bounds(10, 20, 5, 5) has Right 15 and Bottom 25, so Contains accepts X 14 but not 15.
inline TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return {left, top, left + width, top + height};
}

// The overlap of two rectangles; empty (all zero) when they do not meet.
inline TRect Intersect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    // Rectangles that only share an edge do not meet: a Right of 10 against a Left of 10 is empty.
    return r.IsEmpty() ? TRect{} : r;
}

// $00BBGGRR.
using TColor = uint32_t;

struct TRgb {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

// Red is the lowest byte: 0x00FF8000 gives R 0, G 128, B 255. The top byte is dropped.
constexpr TRgb ColorToRgb(TColor c)
{
    return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
            static_cast<uint8_t>((c >> 16) & 0xFF)};
}

constexpr TColor RgbToColor(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
