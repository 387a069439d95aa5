/*
 * Moves a linear fade level with the output's clock and turns volume and level into an
 * attenuation.
 */
#include "audio/Fade.h"

#include "platform/Numbers.h"

void TFade::Begin(bool fadeIn, int32_t time, int64_t now)
{
    FadingIn = fadeIn;
    FadingOut = !fadeIn;
    Time = time;
    Level = fadeIn ? 0 : 100;
    Start = now;
    // Handled here because Advance divides by Time.
    if (time == 0) {
        FadingIn = FadingOut = false;
        Level = fadeIn ? 100 : 0;
    }
}

void TFade::Clear()
{
    FadingIn = FadingOut = false;
    Time = 0;
    Level = 100;
}

void TFade::Advance(int64_t now)
{
    const int32_t elapsed = static_cast<int32_t>(now - Start);
    if (FadingIn) {
        Level = MulDiv(elapsed, 100, Time);
        if (Level >= 100) {
            Level = 100;
            FadingIn = false;
        }
    } else if (FadingOut) {
        Level = 100 - MulDiv(elapsed, 100, Time);
        if (Level <= 0) {
            Level = 0;
            FadingOut = false;
        }
    }
}

int32_t FadedMillibels(int32_t volume, int32_t level)
{
    const int32_t product = volume * level;
    // The division comes first and truncates: volume 50 at level 50 gives 25 * 35 - 3500 = -2625.
    return product == 0 ? -10000 : product / 100 * 35 - 3500;
}
