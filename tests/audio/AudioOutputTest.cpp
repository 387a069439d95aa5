#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <gtest/gtest.h>

#include "audio/MP3Player.h"
#include "audio/MidiPlay.h"
#include "audio/WavePlayer.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// A synthesizer whose sounding the test sets.
class TSwitchedMidiOutput : public TMidiOutput {
public:
    explicit TSwitchedMidiOutput(bool& sounding) : FSounding(sounding) {}
    void ShortMessage(uint32_t) override {}
    void LongMessage(const uint8_t*, size_t) override {}
    void Reset() override {}
    void Render(float*, int) override {}
    bool IsSounding() const override { return FSounding; }

private:
    bool& FSounding;
};

float Peak(const std::vector<float>& frames)
{
    float peak = 0.0f;
    for (const float sample : frames)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// Every player on one output, as the audio engine has them.
struct TAudioClients {
    TAudioClients() : Wave(Output), MP3(Output), Midi(Output, std::make_unique<TSwitchedMidiOutput>(Sounding))
    {
        Wave.SetChannelCount(2);
    }

    // Whether rendering 10 ms moves the players' clock.
    bool Renders()
    {
        const int64_t before = Output.Frames();
        Output.RenderUntil(Output.Now() + 10);
        return Output.Frames() > before;
    }

    void LoadSound(TWaveBuffer& buffer, size_t frames)
    {
        buffer.LoadFromFile(WriteFixture("sound.wav", PcmWave(1, 44100, 16, Samples16(std::vector<int16_t>(frames, 8192)))));
    }

    void LoadSong()
    {
        Midi.Open(WriteFixture("song.mid", MidiFile(500, {TTrackBuilder().Event(0, {0x90, 60, 100}).Data})));
    }
    TManualAudioOutput Output;
    bool Sounding = false;
    TWavePlayer Wave;
    TMP3Player MP3;
    TMidiPlayer Midi;
};

TEST(AudioOutputTest, RendersWhileAPlayerHasSomethingToPlay)
{
    const struct {
        const char* Name;
        std::function<void(TAudioClients&)> Setup;
        bool Renders;
    } cases[] = {
        {"nothing loaded", [](TAudioClients&) {}, false},
        {"sound loaded, not played", [](TAudioClients& t) { t.LoadSound(t.Wave.Channels(1), 441); }, false},
        {"sound playing", [](TAudioClients& t) { t.LoadSound(t.Wave.Channels(1), 44100); t.Wave.Channels(1).Play(100, 100, 50, false); }, true},
        {"sound played to its end", [](TAudioClients& t) {
             t.LoadSound(t.Wave.Channels(1), 441);
             t.Wave.Channels(1).Play(100, 100, 50, false);
             t.Output.RenderUntil(t.Output.Now() + 20);
         }, false},
        {"sound stopped", [](TAudioClients& t) {
             t.LoadSound(t.Wave.Channels(0), 441);
             t.Wave.Channels(0).Play(100, 100, 50, true);
             t.Wave.Channels(0).Stop();
         }, false},
        {"wave music fading out after its stop", [](TAudioClients& t) {
             t.LoadSound(t.Wave.MusicBuffer(), 441);
             t.Wave.MusicBuffer().Play(100, 100, 50, true);
             t.Wave.MusicBuffer().Stop();
             t.Wave.MusicBuffer().FadeOut(1000);
         }, true},
        {"wave music fade ended", [](TAudioClients& t) {
             t.LoadSound(t.Wave.MusicBuffer(), 441);
             t.Wave.MusicBuffer().FadeOut(100);
             t.Output.RenderUntil(t.Output.Now() + 200);
         }, false},
        {"fade of a wave buffer never loaded", [](TAudioClients& t) { t.Wave.MusicBuffer().FadeOut(1000); }, false},
        {"MP3 playing", [](TAudioClients& t) { t.MP3.Play(WriteFixture("tone.mp3", MpegFrames({true, false}))); }, true},
        {"MP3 stopped", [](TAudioClients& t) {
             t.MP3.Play(WriteFixture("tone.mp3", MpegFrames({true, false})));
             t.MP3.Stop();
         }, false},
        {"MP3 fading in before its start", [](TAudioClients& t) { t.MP3.FadeIn(1000); }, true},
        {"MIDI song playing", [](TAudioClients& t) { t.LoadSong(); t.Midi.Play(); }, true},
        {"MIDI song ended, still playing", [](TAudioClients& t) {
             t.LoadSong();
             t.Midi.Play();
             t.Output.RenderUntil(t.Output.Now() + 500);
         }, true},
        {"MIDI stopped, synthesizer sounding", [](TAudioClients& t) {
             t.LoadSong();
             t.Midi.Play();
             t.Midi.Stop();
             t.Sounding = true;
         }, true},
        {"MIDI stopped, synthesizer quiet", [](TAudioClients& t) {
             t.LoadSong();
             t.Midi.Play();
             t.Midi.Stop();
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAudioClients t;
        c.Setup(t);
        EXPECT_EQ(t.Renders(), c.Renders);
    }
}

// Idle, the output renders silence without moving the clock; a sound started under the lock
// is rendered from its first sample at the next render.
TEST(AudioOutputTest, ASoundStartedUnderTheLockWakesTheOutput)
{
    TAudioClients t;
    t.LoadSound(t.Wave.Channels(0), 44100);
    EXPECT_EQ(Peak(t.Output.RenderFrames(441)), 0.0f);
    EXPECT_EQ(t.Output.Frames(), 0);
    {
        TAudioLock lock(t.Output);
        t.Wave.Channels(0).Play(100, 100, 50, false);
    }
    const std::vector<float> out = t.Output.RenderFrames(441);
    EXPECT_NEAR(out[0], 0.25f, 1e-4);
    EXPECT_EQ(t.Output.Frames(), 441);
}

// The devices a test's output opens: counted, refused on request, and held while they close
// until the test lets them go. With Sdl each wraps the real SDL device.
struct TTestDevices {
    class TDevice : public TAudioDevice {
    public:
        TDevice(TTestDevices& devices, std::unique_ptr<TAudioDevice> inner) : FDevices(devices), FInner(std::move(inner))
        {
            std::lock_guard lock(FDevices.Mutex);
            ++FDevices.Alive;
            FDevices.Changed.notify_all();
        }
        ~TDevice() override
        {
            FInner.reset();
            std::unique_lock lock(FDevices.Mutex);
            FDevices.Closing = true;
            FDevices.Changed.notify_all();
            FDevices.Changed.wait(lock, [this] { return !FDevices.HoldClose; });
            FDevices.Closing = false;
            --FDevices.Alive;
            FDevices.Changed.notify_all();
        }

    private:
        TTestDevices& FDevices;
        std::unique_ptr<TAudioDevice> FInner;
    };

    TDeviceAudioOutput::TDeviceOpener Opener()
    {
        return [this](TDeviceAudioOutput& output) -> std::unique_ptr<TAudioDevice> {
            {
                std::lock_guard lock(Mutex);
                ++Opened;
                Changed.notify_all();
                if (Refuse)
                    throw Exception("pas de son");
            }
            return std::make_unique<TDevice>(*this, Sdl ? OpenSdlAudioDevice(output) : nullptr);
        };
    }

    // Whether Done came true within the time; read under the lock.
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds time = std::chrono::seconds(5))
    {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, time, done);
    }

    void Set(bool TTestDevices::*flag, bool value)
    {
        std::lock_guard lock(Mutex);
        this->*flag = value;
        Changed.notify_all();
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    int Opened = 0;
    int Alive = 0;
    bool Closing = false;
    bool HoldClose = false;
    bool Refuse = false;
    bool Sdl = false;
};

constexpr int kCloseAfter = 4410;

// A wave player with a 10 ms sound on an output whose devices the test makes and, playing the
// device's thread, pulls from.
struct TDeviceClients {
    explicit TDeviceClients(bool sdl = false, int closeAfter = kCloseAfter)
        : Output((Devices.Sdl = sdl, Devices.Opener()), closeAfter), Wave(Output)
    {
        Wave.SetChannelCount(1);
        Sound().LoadFromFile(WriteFixture("sound.wav", PcmWave(1, 44100, 16, Samples16(std::vector<int16_t>(441, 8192)))));
    }

    TWaveBuffer& Sound() { return Wave.Channels(0); }
    void Play() { Sound().Play(100, 100, 50, false); }
    std::vector<float> Pull(int count)
    {
        std::vector<float> frames(2 * static_cast<size_t>(count), 1.0f);
        Output.Pull(frames.data(), count);
        return frames;
    }
    int64_t Frames()
    {
        TAudioLock lock(Output);
        return Output.Frames();
    }

    TTestDevices Devices;
    TDeviceAudioOutput Output;
    TWavePlayer Wave;
};

TEST(DeviceAudioOutputTest, TheDeviceIsOpenOnlyWhileSomethingMaySound)
{
    TDeviceClients t;
    EXPECT_EQ(t.Devices.Opened, 1);  // at once, so that a machine without sound is known at start
    EXPECT_EQ(Peak(t.Pull(kCloseAfter - 1)), 0.0f);
    EXPECT_EQ(t.Devices.Alive, 1);
    t.Pull(1);
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Alive == 0; }));

    t.Play();
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Alive == 1; }));
    EXPECT_EQ(t.Devices.Opened, 2);
    // From the sound's first sample.
    std::vector<float> out = t.Pull(882);
    EXPECT_NEAR(out[0], 0.25f, 1e-4);
    EXPECT_EQ(t.Frames(), 882);

    // A sound soon after the last one plays on the same device.
    t.Pull(kCloseAfter - 1);
    t.Play();
    out = t.Pull(882);
    EXPECT_NEAR(out[0], 0.25f, 1e-4);
    t.Pull(kCloseAfter - 1);
    EXPECT_EQ(t.Devices.Opened, 2);
    EXPECT_EQ(t.Devices.Alive, 1);
    t.Pull(1);
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Alive == 0; }));
}

// The close runs on the output's own thread, while the device may pull once more: that pull
// gets silence and leaves the clock alone, so the sound starts on the next device.
TEST(DeviceAudioOutputTest, ASoundStartedWhileTheDeviceClosesBeginsOnTheNext)
{
    TDeviceClients t;
    t.Devices.Set(&TTestDevices::HoldClose, true);
    t.Pull(kCloseAfter);
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Closing; }));
    t.Play();
    EXPECT_EQ(Peak(t.Pull(441)), 0.0f);
    EXPECT_EQ(t.Frames(), 0);
    t.Devices.Set(&TTestDevices::HoldClose, false);
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Opened == 2 && t.Devices.Alive == 1; }));
    const std::vector<float> out = t.Pull(882);
    EXPECT_NEAR(out[0], 0.25f, 1e-4);
    EXPECT_FALSE(t.Sound().IsPlaying());
}

TEST(DeviceAudioOutputTest, ADeviceThatCannotBeOpenedLeavesTheSoundOff)
{
    TTestDevices devices;
    devices.Refuse = true;
    EXPECT_THROW(TDeviceAudioOutput(devices.Opener()), Exception);

    testing::internal::CaptureStderr();
    {
        TDeviceClients t;
        t.Pull(kCloseAfter);
        ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Alive == 0; }));
        t.Devices.Set(&TTestDevices::Refuse, true);
        t.Play();
        ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Opened == 2; }));
        t.Sound().Stop();
        t.Play();
        EXPECT_FALSE(t.Devices.WaitFor([&] { return t.Devices.Opened > 2; }, std::chrono::milliseconds(200)));
    }
    // Said once, and not tried again for the next sound.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("TovStudio : ") + SoundOffMessage + "\n");
}

TEST(DeviceAudioOutputTest, TheSdlDeviceClosesWhenSilentAndReopensForASound)
{
    TDeviceClients t(true, 441);
    // SDL's silent driver pulls on its own thread, as a sound card would.
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Alive == 0; }));
    t.Play();
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Opened == 2; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (t.Sound().IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FALSE(t.Sound().IsPlaying());
    EXPECT_GE(t.Frames(), 441);
    ASSERT_TRUE(t.Devices.WaitFor([&] { return t.Devices.Alive == 0; }));
}

// The synthesizer counts as sounding through the release and the reverb: what it renders once
// it says it is quiet is below hearing.
TEST(FluidMidiOutputTest, QuietOnlyAfterTheTailHasDiedAway)
{
    std::unique_ptr<TMidiOutput> synth;
    try {
        synth = OpenFluidMidiOutput(DefaultSoundFont);
    } catch (const EMidiError& e) {
        GTEST_SKIP() << e.what();
    }
    std::vector<float> frames(2 * 441);
    auto render = [&] {
        std::fill(frames.begin(), frames.end(), 0.0f);
        synth->Render(frames.data(), 441);
        return Peak(frames);
    };
    EXPECT_FALSE(synth->IsSounding());
    synth->ShortMessage(0xC0 | 48 << 8);         // strings, a long release
    synth->ShortMessage(0x90 | 60 << 8 | 110 << 16);
    EXPECT_TRUE(synth->IsSounding());
    for (int i = 0; i < 50; ++i)
        render();
    synth->ShortMessage(0xB0 | 123 << 8);  // all notes off, as a stop sends
    EXPECT_GT(render(), 1e-3f);
    int renders = 0;
    while (synth->IsSounding() && renders < 3000) {
        render();
        ++renders;
    }
    ASSERT_FALSE(synth->IsSounding());
    float after = 0.0f;
    for (int i = 0; i < 100; ++i)
        after = std::max(after, render());
    EXPECT_LT(after, 1.0f / 32768);
}

}  // namespace
