/*
 * Turns the millisecond clock into a frame number for a looping preview and tells whether a
 * preview changes at all. Restart fixes the time of frame 0 and Advance works each later frame out
 * from it, so late calls skip frames instead of slowing the animation.
 */
#include "database/AnimationLoop.h"

#include <algorithm>

#include "TOV_RT/GR_Animation.h"
#include "TOV_RT/ZD_Animation.h"
#include "platform/Numbers.h"

void TAnimationLoop::Restart(int32_t lead)
{
    Frame = -lead;
    Start = TickCount() + int64_t{kFrameInterval} * lead;
}

bool TAnimationLoop::Advance(int32_t frameCount)
{
    const int64_t now = TickCount();
    Frame = static_cast<int32_t>((now - Start) / kFrameInterval);
    // A 3-frame animation starts again at 8, a 10-frame one at 20 and a 30-frame one at 50.
    if (Frame < frameCount + std::max(5, std::min(frameCount, 20)))
        return false;
    Frame = 0;
    Start = now;
    return true;
}

bool ShowsPicture(const TCorviaSheet& sheet) { return !sheet.IsAreaEmpty(sheet.GetBoundsRect()); }

bool AnimationMoves(const TZynAnimationGraphic& graphic)
{
    if (!graphic.Item)
        return false;
    // A flash shows even without a picture, so it is tested before the sheet.
    if (std::any_of(graphic.ScreenFlash.begin(), graphic.ScreenFlash.end(),
                    [](const TZynFlashEntry& flash) { return flash.Strength > 0; }))
        return true;
    if (!ShowsPicture(graphic.Sheet))
        return false;
    const TZynAnimationPattern& frames = *graphic.Item->Frames;
    for (int32_t frame = 0; frame < frames.Count(); ++frame) {
        const TZynAnimationCell& cells = *frames.GetItem(frame)->Cells;
        for (int32_t cell = 0; cell < cells.Count(); ++cell)
            if (cells.GetItem(cell)->Visible)
                return true;
    }
    return false;
}
