#pragma once
// References to a music or sound file with their playing settings.
#include <cstdint>
#include <string>

#include "TOV_RT/Catalog.h"

// The name meaning "no music" or "no sound".
inline constexpr const char* kNoSoundName = "(OFF)";

// A music file of the "Music" material folder.
class TZynMusic : public TCatalogBaseItem {
public:
    TZynMusic() { Reset(); }
    const TCatalogFields& GetFields() const override;
    // Copies another music; anything else is ignored.
    void Assign(TCatalogBaseItem& source) override;

    std::string Name;     // without extension
    int32_t FadeIn = 0;   // milliseconds
    int32_t Volume = 0;   // percent
    int32_t Tempo = 0;    // percent
    int32_t Balance = 0;  // 0 left, 50 centre, 100 right
};

// A sound file of the "Sound" material folder.
class TZynSound : public TCatalogBaseItem {
public:
    TZynSound() { Reset(); }
    const TCatalogFields& GetFields() const override;
    // Copies another sound; anything else is ignored.
    void Assign(TCatalogBaseItem& source) override;

    std::string Name;
    int32_t Volume = 0;
    int32_t Tempo = 0;
    int32_t Balance = 0;
};
