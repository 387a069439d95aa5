#pragma once
// The preview of a battle animation that the command dialogs play in a loop: a few blank frames
// before the first, its frames on the millisecond clock, then a pause that grows with the
// animation. The cells are laid out for a screen of twice the area's size and shown at half.
#include <cstdint>

#include "TOV_RT/GR_Animation.h"
#include "platform/Geometry.h"

class QPainter;
class TZynAnimationItem;

// The frames of one turn of the loop: the animation's frames, then a pause of 5 to 20 frames.
int32_t PreviewLoopLength(int32_t frameCount);
// Where the frames are centred on the board of twice Width x Height: a one-enemy animation at
// its axis, any other in the middle.
TPoint PreviewBasePoint(const TZynAnimationItem& animation, int32_t width, int32_t height);

class TAnimationPreview {
public:
    static constexpr int kFrameInterval = 33;  // ms

    // The frame shown, below 0 during the blank frames before the first.
    int32_t Frame = 0;
    // The clock when frame 0 shows.
    int64_t StartTime = 0;
    TZynAnimationGraphic Renderer;

    // The database's battle animation of this id; without one the preview stays black.
    void SetAnimation(int32_t id);
    // Frame 0 shows after Lead blank frames.
    void Restart(int32_t lead);
    // The frame from the clock, back to 0 at the end of the loop; false without an animation.
    bool Tick();
    // The frame into the area of Width x Height, or black outside the animation's frames.
    void Paint(QPainter& canvas, int32_t width, int32_t height);
};
