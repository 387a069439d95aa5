#pragma once
// The audio engine: the sound device and up to three players (MIDI, wave with its music
// buffer and sixteen sound channels, MP3). Every operation but construction and destruction
// catches every exception and then answers false.
#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioOutput.h"
#include "audio/MP3Player.h"
#include "audio/MidiPlay.h"
#include "audio/WavePlayer.h"

class TAudioMelvane {
public:
    static constexpr int SoundChannelCount = 16;

    // Creates the MP3 player only; without a sound device the engine has no MP3 playback.
    explicit TAudioMelvane(std::string soundFont = DefaultSoundFont);
    ~TAudioMelvane();
    TAudioMelvane(const TAudioMelvane&) = delete;
    TAudioMelvane& operator=(const TAudioMelvane&) = delete;

    bool InitMidi();
    bool InitWave();
    bool FreeMidi();
    bool FreeWave();
    bool PlayMusic(const std::string& fileName);
    bool StopMusic();
    bool FadeIn(int32_t time);
    bool FadeOut(int32_t time);
    bool SetVolume(int32_t volume);
    bool SetTempo(int32_t tempo);
    bool SetBalance(int32_t balance);
    int FindSoundChannel(const std::string& fileName);
    int GetFreeSoundChannel();
    bool PlaySound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance);
    bool StopSounds();

    TMidiPlayer* MidiPlayer() { return FMidi.get(); }
    TWavePlayer* WavePlayer() { return FWave.get(); }
    TMP3Player* MP3Player() { return FMP3.get(); }
    TAudioOutput* Output() { return FDevice.get(); }

private:
    // The sound device, opened by the first player that needs it. A device that failed to open
    // is not tried again by this engine.
    TAudioOutput& OpenOutput();
    template <typename Action>
    bool Guarded(Action action);
    template <typename Action>
    void ForEachMusicPlayer(Action action);

    std::string FSoundFont;
    std::unique_ptr<TAudioOutput> FDevice;
    bool FDeviceFailed = false;
    std::unique_ptr<TMidiPlayer> FMidi;
    std::unique_ptr<TWavePlayer> FWave;
    std::unique_ptr<TMP3Player> FMP3;
    int FLastSoundChannel = 0;
};
