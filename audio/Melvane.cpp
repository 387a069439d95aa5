/*
 * Keeps one engine in a file-level pointer and passes the flat calls on to it through WithEngine,
 * which turns a missing engine or a raised std::exception into false. CreateEngine has to succeed
 * before the forwarded calls reach anything, and after FreeEngine they answer false again. The
 * sound font name is read when an engine is made, so it has to be set before CreateEngine to
 * count.
 */
#include "audio/Melvane.h"

#include "platform/GlobalReset.h"

namespace {

std::unique_ptr<TAudioMelvane> gAudio;
std::string gSoundFont = DefaultSoundFont;

const GlobalResetEntry kMelvaneReset([] {
    gAudio.reset();
    gSoundFont = DefaultSoundFont;
});

// Runs Action on the engine; false without one or when anything raises.
template <typename Action>
bool WithEngine(Action action)
{
    try {
        // The pointer is tested first, so the action never gets a null engine. A false may also be
        // the engine's own answer, and callers cannot tell the two apart.
        return gAudio && action(*gAudio);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

namespace Melvane {

TAudioMelvane* Audio() { return gAudio.get(); }

void SetSoundFont(const std::string& soundFont) { gSoundFont = soundFont; }

bool CreateEngine()
{
    try {
        // A second call leaves the live engine in place and answers false. If the constructor
        // raises, the assignment is not reached and gAudio stays empty, so the call can be tried
        // again.
        if (gAudio)
            return false;
        gAudio = std::make_unique<TAudioMelvane>(gSoundFont);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool FreeEngine()
{
    try {
        if (!gAudio)
            return false;
        gAudio.reset();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool InitMidi() { return WithEngine([](TAudioMelvane& a) { return a.InitMidi(); }); }
bool InitWave() { return WithEngine([](TAudioMelvane& a) { return a.InitWave(); }); }
bool FreeMidi() { return WithEngine([](TAudioMelvane& a) { return a.FreeMidi(); }); }
bool PlayMusic(const std::string& fileName)
{
    return WithEngine([&](TAudioMelvane& a) { return a.PlayMusic(fileName); });
}
bool FadeInMusic(int32_t time) { return WithEngine([&](TAudioMelvane& a) { return a.FadeIn(time); }); }
bool FadeOutMusic(int32_t time) { return WithEngine([&](TAudioMelvane& a) { return a.FadeOut(time); }); }
bool SetMusicVolume(int32_t volume) { return WithEngine([&](TAudioMelvane& a) { return a.SetVolume(volume); }); }
bool SetMusicTempo(int32_t tempo) { return WithEngine([&](TAudioMelvane& a) { return a.SetTempo(tempo); }); }
bool SetMusicBalance(int32_t balance)
{
    return WithEngine([&](TAudioMelvane& a) { return a.SetBalance(balance); });
}
bool StopMusic() { return WithEngine([](TAudioMelvane& a) { return a.StopMusic(); }); }
bool PlaySound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance)
{
    return WithEngine([&](TAudioMelvane& a) { return a.PlaySound(fileName, volume, tempo, balance); });
}
bool StopSounds() { return WithEngine([](TAudioMelvane& a) { return a.StopSounds(); }); }

}  // namespace Melvane
