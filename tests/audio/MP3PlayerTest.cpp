/*
 * Checks the MP3 player by measuring what it renders on an output driven by hand, so time passes
 * only when a test renders. The fixture ties one player to one output and can play a loop of tone
 * and silence; the tests then change volume, tempo or fade and compare mean squares over time
 * windows. Those windows keep clear of the edges between tone and silence, because MPEG synthesis
 * smears one into the other.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "audio/MP3Player.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Frames of output in Ms milliseconds.
int64_t FramesOf(int64_t ms) { return ms * TAudioOutput::SampleRate / 1000; }

class MP3PlayerTest : public ::testing::Test {
protected:
    MP3PlayerTest() : Player(Output) {}

    // 10 frames of tone, 10 of silence: 80 ms of each.
    void PlayToneThenSilence()
    {
        std::vector<bool> frames(20, false);
        std::fill(frames.begin(), frames.begin() + 10, true);
        Player.Play(WriteFixture("tone.mp3", MpegFrames(frames)));
        // A new player has volume 0 and fade level 0, so both must be raised; a fade of 0 ms
        // reaches full level at once.
        Player.SetVolume(100);
        Player.FadeIn(0);
    }

    // Mean square of the left channel in [from, to) ms of Out.
    double Loudness(const std::vector<float>& out, int64_t from, int64_t to)
    {
        return Energy(out, 0, FramesOf(from), FramesOf(to));
    }

    // Declared before Player, which is built on it and must be destroyed first.
    TManualAudioOutput Output;
    TMP3Player Player;
};

TEST_F(MP3PlayerTest, ToneAndSilenceRepeatWithoutEnd)
{
    PlayToneThenSilence();
    const std::vector<float> out = Output.RenderFrames(static_cast<int>(FramesOf(700)));
    EXPECT_GT(Loudness(out, 20, 60), 1e-3);
    EXPECT_LT(Loudness(out, 110, 150), 1e-9);
    // One pass lasts 20 * 8 = 160 ms, so loop 1 expects tone at 180 to 220 ms and silence at 270
    // to 310 ms.
    for (int loop = 1; loop <= 3; ++loop) {
        EXPECT_GT(Loudness(out, 160 * loop + 20, 160 * loop + 60), 1e-3) << loop;
        EXPECT_LT(Loudness(out, 160 * loop + 110, 160 * loop + 150), 1e-9) << loop;
    }
    EXPECT_TRUE(Player.IsPlaying());
}

TEST_F(MP3PlayerTest, SilentUntilTheCallerSetsVolumeAndLevel)
{
    Player.Play(WriteFixture("tone.mp3", MpegFrames(std::vector<bool>(20, true))));
    EXPECT_EQ(Player.Volume(), 0);
    EXPECT_EQ(Player.FadeLevel(), 0);
    const std::vector<float> out = Output.RenderFrames(static_cast<int>(FramesOf(200)));
    EXPECT_EQ(Loudness(out, 50, 200), 0.0);
}

TEST_F(MP3PlayerTest, VolumeAndBalanceFollowTheMillibelLaws)
{
    PlayToneThenSilence();
    // Exactly one 160 ms pass, so the next render starts at the tone again and the same window can
    // be compared.
    const std::vector<float> full = Output.RenderFrames(static_cast<int>(FramesOf(160)));
    Player.SetVolume(50);
    Player.SetBalance(0);
    const std::vector<float> half = Output.RenderFrames(static_cast<int>(FramesOf(160)));
    const double reference = Loudness(full, 20, 60);
    const double left = Energy(half, 0, FramesOf(20), FramesOf(60));
    const double right = Energy(half, 1, FramesOf(20), FramesOf(60));
    // Energy is a mean square, hence the root. Volume 50 gives -1750 millibels, a factor of about
    // 0.133; balance 0 takes another 3000 off the right channel, leaving about 0.0042.
    EXPECT_NEAR(std::sqrt(left / reference), std::pow(10.0, -1750 / 2000.0), 1e-3);
    EXPECT_NEAR(std::sqrt(right / reference), std::pow(10.0, (-1750 - 3000) / 2000.0), 1e-4);
}

TEST_F(MP3PlayerTest, TempoChangesTheRate)
{
    PlayToneThenSilence();
    Player.SetTempo(200);
    const std::vector<float> out = Output.RenderFrames(static_cast<int>(FramesOf(400)));
    // 40 ms of tone, 40 of silence.
    EXPECT_LT(Loudness(out, 55, 75), 1e-9);
    // The second pass has its tone at 80 to 120 ms; at the normal rate this window would be
    // silent.
    EXPECT_GT(Loudness(out, 90, 110), 1e-3);
    EXPECT_LT(Loudness(out, 135, 155), 1e-9);
    Player.SetTempo(0);
    EXPECT_EQ(Player.Tempo(), 1);
}

TEST_F(MP3PlayerTest, FastRateOfAShortFileStepsPastWhatWasDecoded)
{
    Player.Play(WriteFixture("short.mp3", MpegFrames({true, true, true})));
    Player.SetVolume(100);
    Player.FadeIn(0);
    // The file lasts 24 ms, so at tempo 9997 a whole pass takes about 0.24 ms of output, some ten
    // frames. Every frame holds tone, so a quiet result means the position left the decoded data.
    for (int tempo = 200; tempo <= 10000; tempo += 97) {
        Player.SetTempo(tempo);
        const std::vector<float> out = Output.RenderFrames(static_cast<int>(FramesOf(100)));
        EXPECT_GT(Loudness(out, 20, 100), 1e-3) << tempo;
    }
}

TEST_F(MP3PlayerTest, FadeInRisesInStepsOfTheTimer)
{
    PlayToneThenSilence();
    Player.SetVolume(100);
    Player.FadeOut(0);
    EXPECT_EQ(Player.FadeLevel(), 0);
    Player.FadeIn(2000);
    EXPECT_EQ(Player.FadeLevel(), 0);
    Output.RenderUntil(1001);
    EXPECT_EQ(Player.FadeLevel(), 50);
    Player.FadeIn(100);  // ignored during a fade-in
    Output.RenderUntil(1026);
    EXPECT_EQ(Player.FadeLevel(), 50);  // the next step comes at 1050
    // At 1050 ms of 2000 the level is 52.5, shown as 53: the ignored call changed neither the
    // start nor the length.
    Output.RenderUntil(1051);
    EXPECT_EQ(Player.FadeLevel(), 53);
    Output.RenderUntil(2200);
    EXPECT_EQ(Player.FadeLevel(), 100);
}

TEST_F(MP3PlayerTest, StopAndFilesThatAreNotMpegAudio)
{
    PlayToneThenSilence();
    Player.Stop();
    EXPECT_FALSE(Player.IsPlaying());
    const std::vector<float> out = Output.RenderFrames(1000);
    EXPECT_EQ(Energy(out, 0, 0, 1000), 0.0);
    try {
        Player.Play(WriteFixture("text.mp3", Bytes(5000, 'a')));
        // Reached only if Play accepts the text.
        ADD_FAILURE();
    } catch (const EDirectShowError& e) {
        EXPECT_STREQ(e.what(), "Erreur DirectShow : (VFW_E_UNSUPPORTED_STREAM)");
    }
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_THROW(Player.Play((TestFolder() / "missing.mp3").string()), Exception);
}

}  // namespace
