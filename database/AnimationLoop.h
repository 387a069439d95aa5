#pragma once
// The frame a battle animation preview shows, counted from the millisecond clock: one frame
// every 33 ms, then blank frames (at least 5, at most as many as the animation has, up to 20)
// before it starts again.
#include <cstdint>

class TAnimationLoop {
public:
    static constexpr int32_t kFrameInterval = 33;

    // Frame -Lead now, so that the animation's first frame comes Lead frames later.
    void Restart(int32_t lead);
    // The frame from the clock; at the end of the loop it starts again at 0. True then.
    bool Advance(int32_t frameCount);
    // The frame an animation of that many frames shows, -1 while blank.
    int32_t Shown(int32_t frameCount) const { return Frame >= 0 && Frame < frameCount ? Frame : -1; }

    int32_t Frame = 0;
    int64_t Start = 0;
};

class TCorviaSheet;
class TZynAnimationGraphic;

// Whether the sheet holds anything but its transparent colour: a strip whose picture is missing
// draws the same at every frame.
bool ShowsPicture(const TCorviaSheet& sheet);
// Whether playing the graphic's animation changes what a preview of it shows: a cell in use
// over its picture, or a flash of the screen.
bool AnimationMoves(const TZynAnimationGraphic& graphic);
