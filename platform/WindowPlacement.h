#pragma once
// Where a dialog goes: beside or over its owner, and always inside the screen's work area.
// Rectangles are windows' outer rectangles (frame included) in screen coordinates.
#include <cstdint>

#include "platform/Geometry.h"

// The owner's frame: the thickness of its borders and the height of its title bar.
struct TWindowFrame {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t CaptionHeight = 0;
};

// The window moved left and up as far as it needs to fit the work area, but never past the
// work area's left or top edge; its size is kept.
TRect KeepOnScreen(const TRect& window, const TRect& workArea);

// The window with its top left corner at the client point (x, y) of the owner, then kept
// on the screen.
TRect PlaceOnOwner(const TRect& window, const TRect& owner, const TWindowFrame& ownerFrame, int32_t x, int32_t y,
                   const TRect& workArea);

// The window centred on the owner, then kept on the screen.
TRect CenterOnOwner(const TRect& window, const TRect& owner, const TRect& workArea);
