#include "audio/MixerVoice.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioOutput.h"

float MillibelsToGain(int32_t millibels)
{
    if (millibels <= -10000)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, millibels / 2000.0));
}

TStereoGain StereoGains(int32_t volume, int32_t pan)
{
    return {MillibelsToGain(volume + std::min(0, -pan)), MillibelsToGain(volume + std::min(0, pan))};
}

TMixerVoice::TMixerVoice(std::shared_ptr<const TPcmSound> sound) : FSound(std::move(sound))
{
    SetFrequency(TAudioOutput::SampleRate);
}

std::unique_ptr<TMixerVoice> TMixerVoice::Duplicate() const
{
    auto copy = std::make_unique<TMixerVoice>(FSound);
    copy->FVolumeMb = FVolumeMb;
    copy->FPanMb = FPanMb;
    copy->FFrequencyHz = FFrequencyHz;
    copy->FStep = FStep;
    copy->FGain = FGain;
    return copy;
}

void TMixerVoice::SetVolume(int32_t millibels)
{
    FVolumeMb = millibels;
    UpdateGains();
}

void TMixerVoice::SetPan(int32_t millibels)
{
    FPanMb = millibels;
    UpdateGains();
}

void TMixerVoice::SetFrequency(int32_t hertz)
{
    FFrequencyHz = hertz;
    FStep = (static_cast<uint64_t>(std::max(hertz, 0)) << 32) / TAudioOutput::SampleRate;
}

void TMixerVoice::UpdateGains() { FGain = StereoGains(FVolumeMb, FPanMb); }

void TMixerVoice::Play(bool loop)
{
    FLooping = loop;
    FPlaying = FSound->FrameCount() > 0;
}

void TMixerVoice::Mix(float* frames, int count)
{
    if (!FPlaying)
        return;
    const int64_t length = FSound->FrameCount();
    const uint64_t end = static_cast<uint64_t>(length) << 32;
    const int channels = FSound->Channels;
    const float* samples = FSound->Samples.data();
    for (int i = 0; i < count; ++i) {
        if (FPosition >= end) {
            if (!FLooping) {
                FPlaying = false;
                return;
            }
            FPosition %= end;
        }
        const int64_t index = static_cast<int64_t>(FPosition >> 32);
        const float fraction = static_cast<float>(FPosition & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        // The frame after the last is the first when looping, else the last held.
        const int64_t next = index + 1 < length ? index + 1 : (FLooping ? 0 : index);
        const float* a = samples + index * channels;
        const float* b = samples + next * channels;
        const float left = a[0] + (b[0] - a[0]) * fraction;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
        frames[2 * i] += left * FGain.Left;
        frames[2 * i + 1] += right * FGain.Right;
        FPosition += FStep;
    }
}
