#pragma once
// The battle preview of a hero or a class: the 32 poses of a hero battle animation, each
// playing its four frames for 16 ticks, back to the first pose after the last one and at a
// pose without a picture.
#include <array>
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"

class QPainter;

class TBattlePoses {
public:
    static constexpr int32_t kPoseCount = 32;
    static constexpr int32_t kFrameSize = 48;

    TBattlePoses();

    // Every pose's strip from the hero battle animation of that id (none when it does not
    // exist); the preview starts again from the first pose.
    void Load(int32_t animation2Id);
    // The pose shown now; a pose without a picture sends the preview back to the first one.
    int32_t CurrentPose();
    // Whether the preview changes from tick to tick: one of the poses it comes to from the first
    // shows a picture.
    bool Moves() const;
    // The current frame on a 48 x 48 board at the canvas's origin.
    void Paint(QPainter& canvas);

    // One more tick every 200 ms.
    int32_t Counter = 0;
    std::array<std::unique_ptr<TCorviaSheet>, kPoseCount> Sheets;

private:
    std::array<bool, kPoseCount> FHasPicture{};
};
