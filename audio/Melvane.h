#pragma once
// The flat audio routines the rest of the editor calls. Each answers true or false and never
// raises; every one answers false while there is no engine.
#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioMelvane.h"

namespace Melvane {

// The single global engine, absent until CreateEngine.
TAudioMelvane* Audio();

// The General MIDI sound font of engines created from now on (the editor's setting).
void SetSoundFont(const std::string& soundFont);

bool CreateEngine();
bool FreeEngine();
bool InitMidi();
bool InitWave();
bool FreeMidi();
bool PlayMusic(const std::string& fileName);
bool FadeInMusic(int32_t time);
bool FadeOutMusic(int32_t time);
bool SetMusicVolume(int32_t volume);
bool SetMusicTempo(int32_t tempo);
bool SetMusicBalance(int32_t balance);
bool StopMusic();
bool PlaySound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance);
bool StopSounds();

}  // namespace Melvane
