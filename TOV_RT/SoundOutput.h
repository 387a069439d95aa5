#pragma once
// How the renderers of game data play a sound file. The data library does not link the audio
// engine: the editor installs the audio facade's routine at start and tests install their own.
// While none is installed, nothing plays.
#include <cstdint>
#include <functional>
#include <string>

using TPlaySoundRoutine =
    std::function<bool(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance)>;

// An empty routine uninstalls.
void SetPlaySoundRoutine(TPlaySoundRoutine routine);
// The installed routine's answer; false when there is none.
bool PlayGameSound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance);
