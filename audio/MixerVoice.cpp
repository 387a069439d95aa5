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

TMixerVoice::TMixerVoice(std::shared_ptr<const TPcmSound> sound) : Sound(std::move(sound))
{
    SetFrequency(TAudioOutput::SampleRate);
}

std::unique_ptr<TMixerVoice> TMixerVoice::Duplicate() const
{
    auto copy = std::make_unique<TMixerVoice>(Sound);
    copy->VolumeMb = VolumeMb;
    copy->PanMb = PanMb;
    copy->FrequencyHz = FrequencyHz;
    copy->Step = Step;
    copy->Gain = Gain;
    return copy;
}

void TMixerVoice::SetVolume(int32_t millibels)
{
    VolumeMb = millibels;
    UpdateGains();
}

void TMixerVoice::SetPan(int32_t millibels)
{
    PanMb = millibels;
    UpdateGains();
}

void TMixerVoice::SetFrequency(int32_t hertz)
{
    FrequencyHz = hertz;
    Step = (static_cast<uint64_t>(std::max(hertz, 0)) << 32) / TAudioOutput::SampleRate;
}

void TMixerVoice::UpdateGains() { Gain = StereoGains(VolumeMb, PanMb); }

void TMixerVoice::Play(bool loop)
{
    Looping = loop;
    Playing = Sound->FrameCount() > 0;
}

void TMixerVoice::Mix(float* frames, int count)
{
    if (!Playing)
        return;
    const int64_t length = Sound->FrameCount();
    const uint64_t end = static_cast<uint64_t>(length) << 32;
    const int channels = Sound->Channels;
    const float* samples = Sound->Samples.data();
    for (int i = 0; i < count; ++i) {
        if (Position >= end) {
            if (!Looping) {
                Playing = false;
                return;
            }
            Position %= end;
        }
        const int64_t index = static_cast<int64_t>(Position >> 32);
        const float fraction = static_cast<float>(Position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        // The frame after the last is the first when looping, else the last held.
        const int64_t next = index + 1 < length ? index + 1 : (Looping ? 0 : index);
        const float* a = samples + index * channels;
        const float* b = samples + next * channels;
        const float left = a[0] + (b[0] - a[0]) * fraction;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
        frames[2 * i] += left * Gain.Left;
        frames[2 * i + 1] += right * Gain.Right;
        Position += Step;
    }
}
