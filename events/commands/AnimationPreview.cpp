/*
 * Plays an animation from the clock rather than by counting calls, so late ticks skip frames
 * instead of slowing it down. Restart sets the start time, Tick turns the time passed into Frame,
 * and Paint draws that frame.
 */
#include "events/commands/AnimationPreview.h"

#include <algorithm>
#include <exception>

#include <QPainter>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "platform/Numbers.h"

namespace {

enum : uint8_t { kAxisTop = 0, kAxisBottom = 2 };
constexpr uint8_t kScopeOneEnemy = 0;

}  // namespace

// 3 frames give 8, 12 give 24 and 50 give 70.
int32_t PreviewLoopLength(int32_t frameCount) { return frameCount + std::max(5, std::min(frameCount, 20)); }

TPoint PreviewBasePoint(const TZynAnimationItem& animation, int32_t width, int32_t height)
{
    // The middle of the doubled board. For an area of 320 x 240 that is (320, 240); the top axis
    // moves Y to 120 and the bottom axis to 360.
    TPoint base{width, height};
    if (animation.Scope == kScopeOneEnemy) {
        if (animation.Anchor == kAxisTop)
            base.Y -= height / 2;
        else if (animation.Anchor == kAxisBottom)
            base.Y += height / 2;
    }
    return base;
}

void TAnimationPreview::SetAnimation(int32_t id)
{
    // A line may name an animation deleted since.
    Renderer.SetAnimation(FindRecord(DBAnimation, id) ? DBAnimation->FindItem(id) : nullptr, false, false);
}

void TAnimationPreview::Restart(int32_t lead)
{
    Frame = -lead;
    // A lead of 5 puts the start 165 ms ahead.
    StartTime = TickCount() + int64_t{lead} * kFrameInterval;
}

bool TAnimationPreview::Tick()
{
    if (!Renderer.Item)
        return false;
    const int64_t now = TickCount();
    // Clamped while still 64 bits wide, so that a long gap cannot overflow the frame number.
    Frame = static_cast<int32_t>(Clamp<int64_t>((now - StartTime) / kFrameInterval, INT32_MIN, INT32_MAX));
    if (Frame >= PreviewLoopLength(Renderer.Item->GetFrameCount())) {
        Frame = 0;
        StartTime = now;
    }
    return true;
}

void TAnimationPreview::Paint(QPainter& canvas, int32_t width, int32_t height)
{
    const TZynAnimationItem* animation = Renderer.Item;
    if (animation && Frame >= 0 && Frame < animation->GetFrameCount()) {
        try {
            const TPoint base = PreviewBasePoint(*animation, width, height);
            TCorviaSheet screen;
            screen.SetSize(2 * width, 2 * height);
            screen.Clear();
            // The flash goes onto the backdrop before the cells are drawn over it.
            Renderer.ApplyScreenFlash(screen, Frame);
            TCorviaBoard board;
            board.SetSize(2 * width, 2 * height);
            board.DrawSheet(0, 0, screen, screen.GetBoundsRect());
            Renderer.DrawFrame(board, base.X, base.Y, Frame, animation->Large != 0);
            StretchDrawBoardTo(canvas, board, {0, 0, width, height});
            return;
        } catch (const std::exception&) {
            // A picture that cannot be drawn leaves the area black.
        }
    }
    canvas.fillRect(0, 0, width, height, Qt::black);
}
