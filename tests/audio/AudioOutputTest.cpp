#include <algorithm>
#include <cmath>
#include <functional>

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
