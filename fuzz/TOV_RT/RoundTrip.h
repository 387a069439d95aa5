#pragma once
// The property every picture reader's fuzz target checks: arbitrary bytes either raise one of
// the reader's errors or give a picture that its own writer stores and reads back unchanged.
#include <cstdint>
#include <cstring>

#include "TOV_RT/Picture.h"

// KeepsPalette tells whether the writer stores the palette that the reader gave.
template <typename TFormat>
int FuzzRoundTrip(const uint8_t* data, size_t size, bool (*keepsPalette)(const Picture&))
{
    TFormat picture;
    try {
        picture.LoadFromStream({reinterpret_cast<const char*>(data), size});
    } catch (const Exception&) {
        return 0;
    }
    TFormat again;
    again.LoadFromStream(picture.SaveToStream());
    if (again.Width() != picture.Width() || again.Height() != picture.Height() ||
        again.BitsPerPixel() != picture.BitsPerPixel() ||
        (keepsPalette(picture) && again.Palette != picture.Palette))
        __builtin_trap();
    for (int32_t y = 0; y < picture.Height() && picture.RowBytes() > 0; ++y)
        if (std::memcmp(again.ScanLine(y), picture.ScanLine(y), picture.RowBytes()) != 0)
            __builtin_trap();
    return 0;
}
