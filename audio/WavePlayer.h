#pragma once
// WAV music and sound effects: one looping music buffer and a set of sound channels. Each
// loaded sound is held in four voices of the mixer used in turn, so that a sound can overlap
// itself four times. A 50 ms timer of the output applies fades and volumes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/Fade.h"
#include "audio/MixerVoice.h"
#include "platform/Errors.h"

// A failure of the sound buffers, named by its DirectSound code ("DSERR_BADFORMAT").
class EDirectSoundError : public Exception {
public:
    explicit EDirectSoundError(const std::string& codeName)
        : Exception("Erreur DirectSound r: (" + codeName + ")"), Code(codeName) {}
    std::string Code;
};

// A failure of the compressed-format conversion, named by its code ("ACMERR_NOTPOSSIBLE").
class EAcmError : public Exception {
public:
    explicit EAcmError(const std::string& codeName)
        : Exception("Erreur ACM : (" + codeName + ")"), Code(codeName) {}
    std::string Code;
};

class EInvalidWaveFile : public Exception {
public:
    EInvalidWaveFile() : Exception("Fichier Wave invalide.") {}
};

struct TWaveFormat {
    uint16_t FormatTag = 0;
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
};

class TWavePlayer;

class TWaveBuffer {
public:
    static constexpr int BufferCount = 4;

    explicit TWaveBuffer(TWavePlayer& player) : FPlayer(player) {}
    ~TWaveBuffer();
    TWaveBuffer(const TWaveBuffer&) = delete;
    TWaveBuffer& operator=(const TWaveBuffer&) = delete;

    // Raises EInvalidWaveFile for anything but a RIFF WAVE file in PCM or Microsoft ADPCM.
    void LoadFromFile(const std::string& fileName);
    void Release();
    void Play(int32_t volume, int32_t tempo, int32_t balance, bool loop);
    void Stop();
    void FadeIn(int32_t time);
    void FadeOut(int32_t time);
    // Index 0..3 addresses one buffer, a negative index all four.
    void SetPan(int index, int32_t balance);
    void SetVolume(int index, int32_t volume);
    void SetTempo(int index, int32_t tempo);
    bool IsPlaying() const;
    // A voice playing or fading; read under the lock.
    bool IsBusy() const;
    void UpdateFade();

    const std::string& FileName() const { return FLoadedFileName; }
    const TWaveFormat& Format() const { return FPcmFormat; }
    int NextBuffer() const { return FNextBufferIndex; }
    // The voice of one buffer, or nullptr when absent.
    const TMixerVoice* Voice(int index) const { return FBuffers[index].get(); }
    int32_t Volume(int index) const { return FSettings[index].Volume; }
    int32_t FadeLevel(int index) const { return FSettings[index].Fade.Level; }

    void Mix(float* frames, int count);

private:
    struct TBufferSettings {
        int32_t Pan = 0;
        int32_t Volume = 0;
        int32_t Tempo = 0;
        TFade Fade;
    };
    template <typename Action>
    void ForAddressed(int index, Action action);
    void StartFade(bool fadeIn, int32_t time);

    TWavePlayer& FPlayer;
    std::array<std::unique_ptr<TMixerVoice>, BufferCount> FBuffers;
    std::string FLoadedFileName;
    int FNextBufferIndex = 0;
    TWaveFormat FPcmFormat;
    int32_t FBaseSampleRate = 0;
    int32_t FBaseBytesPerSecond = 0;
    std::array<TBufferSettings, BufferCount> FSettings;
};

class TWavePlayer : public TAudioClient {
public:
    static constexpr int FadeInterval = 50;  // ms

    explicit TWavePlayer(TAudioOutput& output);
    ~TWavePlayer() override;
    TWavePlayer(const TWavePlayer&) = delete;
    TWavePlayer& operator=(const TWavePlayer&) = delete;

    TAudioOutput& Output() { return FAudioOutput; }
    TWaveBuffer& MusicBuffer() { return *FMusic; }
    void SetChannelCount(int count);
    int ChannelCount() const { return static_cast<int>(FChannelList.size()); }
    TWaveBuffer& Channels(int index);
    void FadeTimer();

    void Tick(int64_t now) override;
    void Mix(float* frames, int count) override;
    bool IsBusy() const override;

private:
    TAudioOutput& FAudioOutput;
    std::unique_ptr<TWaveBuffer> FMusic;
    std::vector<std::unique_ptr<TWaveBuffer>> FChannelList;
    int64_t FNextFadeTime = 0;
};
