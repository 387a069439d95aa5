#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioOutput.h"
#include "audio/MixerVoice.h"

namespace {

// The voice's output frame by frame: each frame interpolated from the one at the position's
// whole part toward the next, which is the first after the last when looping, else the last.
std::vector<float> MixerVoiceExpected(const TPcmSound& sound, int32_t hertz, bool loop, TStereoGain gain, int frames)
{
    std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
    const uint64_t step = (static_cast<uint64_t>(hertz) << 32) / TAudioOutput::SampleRate;
    const uint64_t end = static_cast<uint64_t>(sound.FrameCount()) << 32;
    uint64_t position = 0;
    for (int i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!loop)
                break;
            position %= end;
        }
        const int64_t index = static_cast<int64_t>(position >> 32);
        const int64_t next = index + 1 < sound.FrameCount() ? index + 1 : (loop ? 0 : index);
        const float fraction = static_cast<float>(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        for (int c = 0; c < 2; ++c) {
            const int channel = sound.Channels == 2 ? c : 0;
            const float a = sound.Samples[index * sound.Channels + channel];
            const float b = sound.Samples[next * sound.Channels + channel];
            out[2 * i + c] += (a + (b - a) * fraction) * (c == 0 ? gain.Left : gain.Right);
        }
        position += step;
    }
    return out;
}

TEST(MixerVoiceTest, FramesAreInterpolatedAcrossSlicesAndTheSoundsEnd)
{
    const struct {
        std::string Name;
        int Channels;
        int Frames;
        int32_t Hertz;
        bool Loop;
    } cases[] = {
        {"mono at the output's rate, looping", 1, 37, 44100, true},
        {"stereo at half the rate, looping", 2, 37, 22050, true},
        {"stereo stepping over frames, looping", 2, 37, 97000, true},
        {"mono slower than a frame a slice, looping", 1, 5, 1000, true},
        {"stereo at half the rate, once", 2, 37, 22050, false},
        {"mono above the rate, once", 1, 37, 61000, false},
        {"a one-frame sound, looping", 2, 1, 30000, true},
        {"a one-frame sound, once", 1, 1, 11025, false},
        {"a stopped clock", 2, 3, 0, true},
    };
    for (const auto& c : cases) {
        auto sound = std::make_shared<TPcmSound>();
        sound->Channels = c.Channels;
        // Exactly as long as the sound, so that a read past its end is caught.
        sound->Samples.resize(static_cast<size_t>(c.Frames) * c.Channels);
        for (size_t i = 0; i < sound->Samples.size(); ++i)
            sound->Samples[i] = static_cast<float>(static_cast<int>(i * 7919 % 201) - 100) / 128.0f;
        TMixerVoice voice(sound);
        voice.SetFrequency(c.Hertz);
        voice.SetVolume(-600);
        voice.SetPan(1500);
        voice.Play(c.Loop);
        const std::vector<float> expected =
            MixerVoiceExpected(*sound, c.Hertz, c.Loop, StereoGains(-600, 1500), 1000);

        // Uneven slices, so that runs end at slices as well as at the sound's last frame.
        std::vector<float> mixed(expected.size(), 0.0f);
        int done = 0;
        for (int slice = 1; done < 1000; slice = slice * 3 % 61 + 1) {
            const int count = std::min(slice, 1000 - done);
            voice.Mix(mixed.data() + 2 * done, count);
            done += count;
        }
        EXPECT_EQ(mixed, expected) << c.Name;
        EXPECT_EQ(voice.IsPlaying(), c.Loop) << c.Name;
    }
}

}  // namespace
