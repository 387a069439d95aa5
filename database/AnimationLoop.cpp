#include "database/AnimationLoop.h"

#include <algorithm>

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
    if (Frame < frameCount + std::max(5, std::min(frameCount, 20)))
        return false;
    Frame = 0;
    Start = now;
    return true;
}
