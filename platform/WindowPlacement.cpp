/*
 * Works out dialog positions as plain rectangle arithmetic, without touching a window. Both
 * owner-based placements compute a top left corner and pass the moved rectangle through
 * KeepOnScreen, so they share its clamp and keep the window's size.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>

namespace {

TRect MovedTo(const TRect& window, int32_t left, int32_t top)
{
    return Bounds(left, top, window.Width(), window.Height());
}

}  // namespace

TRect KeepOnScreen(const TRect& window, const TRect& workArea)
{
    // The max comes last so that the left edge wins when the window is too wide: 1000 wide at 50
    // in an area from 0 to 800 gives min(50, -200) = -200, then 0.
    const int32_t left = std::max(std::min(window.Left, workArea.Right - window.Width()), workArea.Left);
    const int32_t top = std::max(std::min(window.Top, workArea.Bottom - window.Height()), workArea.Top);
    return MovedTo(window, left, top);
}

TRect PlaceOnOwner(const TRect& window, const TRect& owner, const TWindowFrame& ownerFrame, int32_t x, int32_t y,
                   const TRect& workArea)
{
    const int32_t left = owner.Left + ownerFrame.Width + x;
    const int32_t top = owner.Top + ownerFrame.Height + ownerFrame.CaptionHeight + y;
    return KeepOnScreen(MovedTo(window, left, top), workArea);
}

TRect CenterOnOwner(const TRect& window, const TRect& owner, const TRect& workArea)
{
    const int32_t left = owner.Left + owner.Width() / 2 - window.Width() / 2;
    const int32_t top = owner.Top + owner.Height() / 2 - window.Height() / 2;
    return KeepOnScreen(MovedTo(window, left, top), workArea);
}
