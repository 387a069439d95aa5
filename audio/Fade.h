#pragma once
// The timed fade of the wave and MP3 music: a level from 0 to 100 moved by their 50 ms timer.
#include <cstdint>

struct TFade {
    bool FadingIn = false;
    bool FadingOut = false;
    int32_t Time = 0;  // ms
    int32_t Level = 100;
    int64_t Start = 0;

    // A fade-in from level 0 or a fade-out from full level; Time 0 sets the end level at once.
    void Begin(bool fadeIn, int32_t time, int64_t now);
    // No fade, at full level.
    void Clear();
    // Moves the level to Now; a fade that has reached its end stops.
    void Advance(int64_t now);
};

// The attenuation of Volume (0..100) at a fade level, in hundredths of a decibel: 0 at full
// volume and level, -3465 at volume 1, -10000 (silence) when either is 0.
int32_t FadedMillibels(int32_t volume, int32_t level);
