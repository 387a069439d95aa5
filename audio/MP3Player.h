#pragma once
// MP3 files as looping background music: decoded from memory as the output needs them,
// started again from the beginning at their end. Volume, balance and rate apply to the
// decoded stream; a 50 ms timer of the output times the fades.
#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioOutput.h"
#include "audio/Fade.h"
#include "platform/Errors.h"

// A file that cannot be decoded, named by its DirectShow code without the prefix.
class EDirectShowError : public Exception {
public:
    explicit EDirectShowError(const std::string& codeName)
        : Exception("Erreur DirectShow : (VFW_E_" + codeName + ")"), Code("VFW_E_" + codeName) {}
    std::string Code;
};

class TMP3Stream;

class TMP3Player : public TAudioClient {
public:
    static constexpr int FadeInterval = 50;  // ms

    explicit TMP3Player(TAudioOutput& output);
    ~TMP3Player() override;
    TMP3Player(const TMP3Player&) = delete;
    TMP3Player& operator=(const TMP3Player&) = delete;

    // Raises EDirectShowError for a file that holds no MPEG audio.
    void Play(const std::string& fileName);
    void Stop();
    void FadeIn(int32_t time);
    void FadeOut(int32_t time);
    void SetVolume(int32_t volume);    // 0..100
    void SetBalance(int32_t balance);  // 0..100, 50 centre
    void SetTempo(int32_t tempo);      // 1..10000 percent
    void UpdateVolume();

    bool IsPlaying() const { return FPlaying; }
    int32_t Volume() const { return FVolumeValue; }
    int32_t Balance() const { return FBalanceValue; }
    int32_t Tempo() const { return FTempoValue; }
    int32_t FadeLevel() const { return FFade.Level; }

    void Tick(int64_t now) override;
    void Mix(float* frames, int count) override;
    bool IsBusy() const override;

private:
    void StartFade(bool fadeIn, int32_t time);

    TAudioOutput& FOutput;
    std::unique_ptr<TMP3Stream> FStream;  // absent when nothing is loaded
    bool FPlaying = false;
    // Everything starts at 0: playback is silent until the caller sets a volume and a level.
    int32_t FBalanceValue = 0;
    int32_t FVolumeValue = 0;
    int32_t FTempoValue = 0;
    TFade FFade{false, false, 0, 0, 0};
    int64_t FNextFadeTime = 0;
};
