#pragma once
// One voice of the mixer: a sound held in memory, played from a position that steps by its
// frequency over the output's rate, with linear interpolation, a loop flag and the gains of a
// volume and a pan given in hundredths of a decibel (-10000 is silence).
#include <cstdint>
#include <memory>
#include <vector>

// Decoded sound: Channels (1 or 2) interleaved float samples.
struct TPcmSound {
    int Channels = 1;
    std::vector<float> Samples;
    int64_t FrameCount() const { return static_cast<int64_t>(Samples.size()) / Channels; }
};

// Linear gain of an attenuation in hundredths of a decibel: 10^(mB / 2000); -10000 or less
// is silence.
float MillibelsToGain(int32_t millibels);

struct TStereoGain {
    float Left = 0.0f;
    float Right = 0.0f;
};

// Gains of a volume (-10000..0) and a pan (-10000 left .. +10000 right): the pan attenuates
// the opposite side only.
TStereoGain StereoGains(int32_t volume, int32_t pan);

class TMixerVoice {
public:
    explicit TMixerVoice(std::shared_ptr<const TPcmSound> sound);

    // A voice that shares this one's sound and starts with its settings, stopped.
    std::unique_ptr<TMixerVoice> Duplicate() const;

    void SetVolume(int32_t millibels);
    void SetPan(int32_t millibels);
    void SetFrequency(int32_t hertz);
    int32_t Volume() const { return FVolumeMb; }
    int32_t Pan() const { return FPanMb; }
    int32_t Frequency() const { return FFrequencyHz; }

    void Play(bool loop);
    void Stop() { FPlaying = false; }
    void Rewind() { FPosition = 0; }
    bool IsPlaying() const { return FPlaying; }

    // Adds Count stereo frames into Frames and advances; a voice that is not looping stops at
    // the sound's end.
    void Mix(float* frames, int count);

private:
    void UpdateGains();
    template <int Channels>
    void MixChannels(float* frames, int count);

    std::shared_ptr<const TPcmSound> FSound;
    uint64_t FPosition = 0;  // frames, 32.32 fixed point
    uint64_t FStep = 0;
    bool FLooping = false;
    bool FPlaying = false;
    int32_t FVolumeMb = 0;
    int32_t FPanMb = 0;
    int32_t FFrequencyHz = 0;
    TStereoGain FGain{1.0f, 1.0f};
};
