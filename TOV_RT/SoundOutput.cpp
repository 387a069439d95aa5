/*
 * Keeps one process-wide playback routine that sound requests are forwarded to, with a reset entry
 * that empties it again.
 */
#include "TOV_RT/SoundOutput.h"

#include "platform/GlobalReset.h"

namespace {

TPlaySoundRoutine gPlaySound;

const GlobalResetEntry kSoundOutputReset([] { gPlaySound = nullptr; });

}  // namespace

void SetPlaySoundRoutine(TPlaySoundRoutine routine) { gPlaySound = std::move(routine); }

bool PlayGameSound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance)
{
    return gPlaySound && gPlaySound(fileName, volume, tempo, balance);
}
