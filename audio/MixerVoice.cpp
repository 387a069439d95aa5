/*
 * Resamples one decoded sound into a stereo float buffer, adding to what is already there so that
 * several voices sum. The setters turn hundredths of a decibel and hertz into the linear gains and
 * the step that mixing reads, so nothing is converted per frame. Play only sets flags; the
 * position moves in Mix and goes back to the start only through Rewind. No lock is taken here, so
 * a setter and Mix must not run at the same time on one voice.
 */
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
    // Volume -600 with pan 1000 gives -1600 on the left, a gain of about 0.16, and -600 on the
    // right, about 0.50.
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
    // 32.32 fixed point: the output's own rate gives 1 << 32, one source frame per output frame,
    // and half of it 1 << 31. A negative frequency counts as 0, which holds the position.
    FStep = (static_cast<uint64_t>(std::max(hertz, 0)) << 32) / TAudioOutput::SampleRate;
}

void TMixerVoice::UpdateGains() { FGain = StereoGains(FVolumeMb, FPanMb); }

void TMixerVoice::Play(bool loop)
{
    FLooping = loop;
    // An empty sound never starts, which MixChannels relies on: its end would be 0, making the
    // modulo divide by zero and the subtraction for last wrap.
    FPlaying = FSound->FrameCount() > 0;
}

namespace {

// Adds the frame at Fraction of the way from frame A to frame B of a sound of Channels channels.
template <int Channels>
void MixerVoiceAddFrame(float* out, const float* a, const float* b, float fraction, TStereoGain gain)
{
    const float left = a[0] + (b[0] - a[0]) * fraction;
    const float right = Channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
    out[0] += left * gain.Left;
    out[1] += right * gain.Right;
}

float MixerVoiceFraction(uint64_t position)
{
    return static_cast<float>(static_cast<int64_t>(position & 0xFFFFFFFFu)) * (1.0f / 4294967296.0f);
}

}  // namespace

void TMixerVoice::Mix(float* frames, int count)
{
    if (!FPlaying)
        return;
    if (FSound->Channels == 2)
        MixChannels<2>(frames, count);
    else
        MixChannels<1>(frames, count);
}

template <int Channels>
void TMixerVoice::MixChannels(float* frames, int count)
{
    const int64_t length = static_cast<int64_t>(FSound->Samples.size()) / Channels;
    const uint64_t end = static_cast<uint64_t>(length) << 32;
    // Up to here the frame after a position's is the next one in memory, so a run of frames
    // needs no check of the sound's end.
    const uint64_t last = end - (uint64_t{1} << 32);
    const float* samples = FSound->Samples.data();
    const uint64_t step = FStep;
    const TStereoGain gain = FGain;
    int i = 0;
    while (i < count) {
        if (FPosition >= end) {
            if (!FLooping) {
                FPlaying = false;
                return;
            }
            // The modulo keeps the overshoot, even one longer than the sound, so a loop stays in
            // time.
            FPosition %= end;
        }
        if (FPosition < last) {
            // Rounded up, this counts the frames whose position is still below last: 2.5 frames
            // away at a step of 1 gives 3. A step of 0 never gets there, so only Count limits the
            // run.
            const uint64_t inside = step == 0 ? UINT64_MAX : (last - FPosition + step - 1) / step;
            const int run = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(count - i), inside));
            uint64_t position = FPosition;
            for (int k = i; k < i + run; ++k) {
                const float* a = samples + static_cast<int64_t>(position >> 32) * Channels;
                MixerVoiceAddFrame<Channels>(frames + 2 * k, a, a + Channels, MixerVoiceFraction(position), gain);
                position += step;
            }
            FPosition = position;
            i += run;
            continue;
        }
        // The last frame leads to the first when looping, else it is held.
        const int64_t index = static_cast<int64_t>(FPosition >> 32);
        MixerVoiceAddFrame<Channels>(frames + 2 * i, samples + index * Channels,
                                     samples + (FLooping ? 0 : index) * Channels, MixerVoiceFraction(FPosition), gain);
        FPosition += step;
        ++i;
    }
}
