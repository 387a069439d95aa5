/*
 * Loads wave files built in memory into the wave player and checks the samples mixed, the settings
 * of the voices and the errors thrown. Most tests write a file with WriteFixture, load it into the
 * music buffer, play it and read interleaved left and right samples from the manual output, whose
 * clock moves only when a test renders. Fades are checked by moving that clock past the player's
 * timer. The last part builds Microsoft ADPCM blocks by hand and decodes them, first directly and
 * then through the player.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "audio/MsAdpcm.h"
#include "audio/WavePlayer.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// With a constant sound, an expected sample depends on the gains alone and not on the position or
// on interpolation between frames.
class WavePlayerTest : public ::testing::Test {
protected:
    WavePlayerTest() : Player(Output) {}

    // A mono 16-bit sound holding one value.
    std::string ConstantWave(const std::string& name, int16_t value, uint32_t rate = 44100, size_t frames = 4410)
    {
        return WriteFixture(name, PcmWave(1, rate, 16, Samples16(std::vector<int16_t>(frames, value))));
    }

    // Player is built on Output, so Output has to be declared first and outlive it.
    TManualAudioOutput Output;
    TWavePlayer Player;
};

TEST_F(WavePlayerTest, MixesAConstantAtTheGainsOfVolumeAndBalance)
{
    TWaveBuffer& music = Player.MusicBuffer();
    music.LoadFromFile(ConstantWave("half.wav", 16384));
    const struct {
        // The value 16384 is 16384 / 32768 = 0.5. Volume 50 gives 50 * 35 - 3500 = -1750
        // hundredths of a decibel, and the factor is 10 to the power of that over 2000, about
        // 0.133. Balance 0 leaves the left side alone and lowers the right by 3000, a factor of
        // about 0.032.
        int32_t Volume, Balance;
        float Left, Right;
    } cases[] = {
        {100, 50, 0.5f, 0.5f},
        {50, 50, 0.5f * std::pow(10.0f, -1750 / 2000.0f), 0.5f * std::pow(10.0f, -1750 / 2000.0f)},
        {100, 0, 0.5f, 0.5f * std::pow(10.0f, -3000 / 2000.0f)},
        {100, 100, 0.5f * std::pow(10.0f, -3000 / 2000.0f), 0.5f},
        {0, 50, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // A further play would use another buffer and add to the one still looping, so the
        // previous case is stopped first.
        music.Stop();
        music.Play(c.Volume, 100, c.Balance, true);
        const std::vector<float> out = Output.RenderFrames(100);
        // Samples 100 and 101 are the left and right of frame 50.
        EXPECT_NEAR(out[100], c.Left, 1e-5) << c.Volume << " " << c.Balance;
        EXPECT_NEAR(out[101], c.Right, 1e-5) << c.Volume << " " << c.Balance;
    }
}

TEST_F(WavePlayerTest, SoundsAddUpAndClip)
{
    Player.SetChannelCount(2);
    Player.Channels(0).LoadFromFile(ConstantWave("a.wav", 16384));
    Player.Channels(1).LoadFromFile(ConstantWave("b.wav", -8192));
    Player.Channels(0).Play(100, 100, 50, true);
    Player.Channels(1).Play(100, 100, 50, true);
    // 0.5 from the first sound and -0.25 from the second.
    EXPECT_NEAR(Output.RenderFrames(10)[0], 0.25f, 1e-6);
    // Playing again starts another buffer instead of restarting the first, so the channel sounds
    // three times. The sum of 1.5 is cut to 1.
    Player.Channels(0).Play(100, 100, 50, true);
    Player.Channels(0).Play(100, 100, 50, true);
    Player.Channels(1).Stop();
    EXPECT_FLOAT_EQ(Output.RenderFrames(10)[0], 1.0f);  // three plays of 0.5
}

TEST_F(WavePlayerTest, ReadsEverySampleFormat)
{
    const struct {
        const char* Name;
        Bytes File;
        // 8-bit samples are unsigned around 128, so 192 is 64 / 128 = 0.5. The wider ones are
        // signed and little-endian: 00 00 40 is 0x400000 / 0x800000 = 0.5, and 00 00 00 C0 is
        // -0.5.
        float Left, Right;
    } cases[] = {
        {"8-bit", PcmWave(1, 22050, 8, Bytes(100, 192)), 0.5f, 0.5f},
        {"16-bit stereo", PcmWave(2, 22050, 16, Samples16({16384, -8192, 16384, -8192})), 0.5f, -0.25f},
        {"24-bit", PcmWave(1, 22050, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x40}), 0.5f, 0.5f},
        {"32-bit", PcmWave(1, 22050, 32, {0, 0, 0, 0xC0, 0, 0, 0, 0xC0}), -0.5f, -0.5f},
    };
    for (const auto& c : cases) {
        TWaveBuffer& music = Player.MusicBuffer();
        music.LoadFromFile(WriteFixture("format.wav", c.File));
        EXPECT_EQ(music.Format().SamplesPerSec, 22050u) << c.Name;
        music.Play(100, 100, 50, true);
        const std::vector<float> out = Output.RenderFrames(2);
        EXPECT_NEAR(out[0], c.Left, 1e-6) << c.Name;
        EXPECT_NEAR(out[1], c.Right, 1e-6) << c.Name;
        music.Stop();
    }
}

TEST_F(WavePlayerTest, ChunkWalkSkipsOtherChunksWithTheirPadBytes)
{
    const Bytes data = Samples16({100, 200});
    const Bytes format = WaveFormat(1, 1, 8000, 2, 16);
    // Chunks of 5 and 3 bytes are followed by a pad byte that their size doesn't count. A walk
    // that missed it would look for the next chunk's name one byte too early.
    const Bytes file = RiffWave({RiffChunk("LIST", Bytes(5, 'x')), RiffChunk("fmt ", format),
                                 RiffChunk("fact", Bytes(3, 0)), RiffChunk("data", data)});
    TWaveBuffer& music = Player.MusicBuffer();
    const std::string path = WriteFixture("list.wav", file);
    music.LoadFromFile(path);
    EXPECT_EQ(music.FileName(), path);
    EXPECT_EQ(music.Format().SamplesPerSec, 8000u);
    EXPECT_EQ(music.Format().BitsPerSample, 16);
}

TEST_F(WavePlayerTest, RejectsWhatIsNotAWaveOfTheseFormats)
{
    const Bytes data = RiffChunk("data", Samples16({1, 2}));
    const Bytes pcm = WaveFormat(1, 1, 8000, 2, 16);
    Bytes notWave = RiffWave({RiffChunk("fmt ", pcm), data});
    // Byte 8 is the first letter of WAVE, after RIFF and the 4-byte size.
    notWave[8] = 'A';
    Bytes longData = RiffWave({RiffChunk("fmt ", pcm), data});
    // The data chunk ends the file with 4 bytes of samples, so its size field starts 8 bytes from
    // the end. The low byte comes first, which turns the size from 4 into 255.
    longData[longData.size() - 8] = 0xFF;  // data size beyond the file
    const struct {
        const char* Name;
        Bytes File;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"not WAVE", notWave},
        {"format record of 14 bytes", RiffWave({RiffChunk("fmt ", Bytes(pcm.begin(), pcm.begin() + 14)), data})},
        {"IMA ADPCM", RiffWave({RiffChunk("fmt ", WaveFormat(17, 1, 8000, 256, 4)), data})},
        {"no format", RiffWave({data})},
        {"no data", RiffWave({RiffChunk("fmt ", pcm)})},
        {"data beyond the file", longData},
        {"chunk cut in its header", RiffWave({RiffChunk("fmt ", pcm), Bytes{'d', 'a', 't'}})},
    };
    for (const auto& c : cases) {
        TWaveBuffer& music = Player.MusicBuffer();
        try {
            music.LoadFromFile(WriteFixture("bad.wav", c.File));
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const EInvalidWaveFile& e) {
            EXPECT_STREQ(e.what(), "Fichier Wave invalide.") << c.Name;
        }
        // After a failed load the buffer has neither voices nor a file name.
        EXPECT_EQ(music.Voice(0), nullptr) << c.Name;
        EXPECT_EQ(music.FileName(), "") << c.Name;
    }
}

TEST_F(WavePlayerTest, RejectsSampleShapesTheMixerCannotHold)
{
    // 12 bytes are whole blocks of 2, 4 and 6 bytes alike, so the first three cases fail by their
    // format and not by the length of the data.
    const Bytes data = RiffChunk("data", Bytes(12, 0));
    const struct {
        const char* Name;
        Bytes File;
        const char* Message;
    } cases[] = {
        {"12-bit", RiffWave({RiffChunk("fmt ", WaveFormat(1, 1, 8000, 2, 12)), data}), "Erreur DirectSound r: (DSERR_BADFORMAT)"},
        {"3 channels", RiffWave({RiffChunk("fmt ", WaveFormat(1, 3, 8000, 6, 16)), data}), "Erreur DirectSound r: (DSERR_BADFORMAT)"},
        {"wrong block", RiffWave({RiffChunk("fmt ", WaveFormat(1, 1, 8000, 4, 16)), data}), "Erreur DirectSound r: (DSERR_BADFORMAT)"},
        {"no frame", PcmWave(1, 8000, 16, Bytes(1, 0)), "Erreur DirectSound r: (DSERR_INVALIDPARAM)"},
    };
    for (const auto& c : cases) {
        try {
            Player.MusicBuffer().LoadFromFile(WriteFixture("shape.wav", c.File));
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const EDirectSoundError& e) {
            EXPECT_STREQ(e.what(), c.Message) << c.Name;
        }
    }
    EXPECT_THROW(Player.MusicBuffer().LoadFromFile((TestFolder() / "missing.wav").string()), Exception);
}

TEST_F(WavePlayerTest, PanVolumeAndFrequencyLaws)
{
    TWaveBuffer& music = Player.MusicBuffer();
    music.LoadFromFile(ConstantWave("s.wav", 1000, 22050));
    // The pan is (balance - 50) * 60, with the balance first held to 0 to 100, so -5 acts like 0
    // and 150 like 100.
    for (auto [balance, pan] : {std::pair{0, -3000}, {50, 0}, {100, 3000}, {-5, -3000}, {150, 3000}}) {
        music.SetPan(0, balance);
        EXPECT_EQ(music.Voice(0)->Pan(), pan) << balance;
    }
    // The law is volume * 35 - 3500, so 1 gives -3465. Volume 0 breaks it and goes to -10000,
    // silence, instead of -3500. Index -1 sets all the buffers.
    for (auto [volume, millibels] : {std::pair{100, 0}, {1, -3465}, {0, -10000}, {50, -1750}, {250, 0}}) {
        music.SetVolume(-1, volume);
        for (int i = 0; i < TWaveBuffer::BufferCount; ++i)
            EXPECT_EQ(music.Voice(i)->Volume(), millibels) << volume;
    }
    // The tempo is a percentage of the file's rate, rounded down: 1 gives 220 of 220.5. Tempo 0
    // counts as 1, and 10000 would give 2205000, which is held at 100000.
    for (auto [tempo, hertz] : {std::pair{100, 22050}, {200, 44100}, {1, 220}, {0, 220}, {10000, 100000}}) {
        music.SetTempo(2, tempo);
        EXPECT_EQ(music.Voice(2)->Frequency(), hertz) << tempo;
    }
    music.LoadFromFile(ConstantWave("slow.wav", 1000, 8000));
    music.SetTempo(-1, 1);
    EXPECT_EQ(music.Voice(3)->Frequency(), 100);  // clamped from 80
}

TEST_F(WavePlayerTest, FrequencySetsThePlayingTime)
{
    TWaveBuffer& sound = Player.MusicBuffer();
    // 441 frames at 22050 Hz last 882 frames of the 44100 Hz output, so 881 is the last one heard.
    // Tempo 200 doubles the rate and halves that to 441.
    sound.LoadFromFile(ConstantWave("short.wav", 16384, 22050, 441));
    sound.Play(100, 100, 50, false);
    const std::vector<float> out = Output.RenderFrames(1000);
    EXPECT_NEAR(out[2 * 881], 0.5f, 1e-6);
    EXPECT_EQ(out[2 * 882], 0.0f);
    EXPECT_FALSE(sound.IsPlaying());
    sound.Play(100, 200, 50, false);
    const std::vector<float> fast = Output.RenderFrames(1000);
    EXPECT_NEAR(fast[2 * 440], 0.5f, 1e-6);
    EXPECT_EQ(fast[2 * 441], 0.0f);
}

TEST_F(WavePlayerTest, FourBuffersAreUsedInTurn)
{
    TWaveBuffer& sound = Player.MusicBuffer();
    sound.LoadFromFile(ConstantWave("s.wav", 1000));
    for (int play = 0; play < 5; ++play) {
        EXPECT_EQ(sound.NextBuffer(), play % 4);
        // The volume is different for each play, which tells later which play a buffer holds.
        sound.Play(10 * (play + 1), 100, 50, false);
    }
    EXPECT_EQ(sound.NextBuffer(), 1);
    // The fifth play restarted the first buffer with its own volume.
    EXPECT_EQ(sound.Volume(0), 50);
    EXPECT_EQ(sound.Volume(1), 20);
    // Nothing has been rendered, so none of the sounds has come to its end.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(sound.Voice(i)->IsPlaying());
}

TEST_F(WavePlayerTest, FadesFollowTheTimer)
{
    TWaveBuffer& music = Player.MusicBuffer();
    music.LoadFromFile(ConstantWave("m.wav", 1000));
    music.Play(100, 100, 50, true);
    // A fade-in puts the level to 0 at once, without waiting for the timer. Each run of the timer,
    // 50 ms apart, then adds 5 of the 100 levels.
    music.FadeIn(1000);
    EXPECT_EQ(music.FadeLevel(0), 0);
    EXPECT_EQ(music.Voice(0)->Volume(), -10000);
    Output.RenderUntil(501);  // the timer ran at 50, 100, ..., 500
    EXPECT_EQ(music.FadeLevel(0), 50);
    // The level scales the volume before the volume law is applied: 100 at level 50 acts as volume
    // 50, which is -1750.
    EXPECT_EQ(music.Voice(0)->Volume(), 50 * 35 - 3500);
    music.FadeIn(100);  // ignored during a fade-in
    Output.RenderUntil(551);
    EXPECT_EQ(music.FadeLevel(0), 55);
    Output.RenderUntil(1100);
    EXPECT_EQ(music.FadeLevel(0), 100);

    music.FadeOut(1000);  // after the fade-in, from full level
    EXPECT_EQ(music.FadeLevel(0), 100);
    // The runs from 1150 to 1600 are ten steps of 5, down from 100.
    Output.RenderUntil(1601);
    EXPECT_EQ(music.FadeLevel(0), 50);
    music.FadeOut(10);  // ignored during a fade-out
    Output.RenderUntil(1701);
    EXPECT_EQ(music.FadeLevel(0), 40);
    // A fade in the other direction isn't ignored, and with no time it takes effect at once, on
    // buffers that never played as well.
    music.FadeIn(0);
    EXPECT_EQ(music.FadeLevel(3), 100);
    music.FadeOut(0);
    EXPECT_EQ(music.FadeLevel(3), 0);
    EXPECT_EQ(music.Voice(0)->Volume(), -10000);
}

TEST_F(WavePlayerTest, LoadingStartsWithoutFadeFromTheFirstBuffer)
{
    TWaveBuffer& music = Player.MusicBuffer();
    music.LoadFromFile(ConstantWave("a.wav", 1000));
    music.Play(100, 100, 50, true);
    // Two plays move the next buffer on to 2, so the 0 expected after loading shows a real reset.
    music.Play(100, 100, 50, true);
    music.FadeOut(1000);
    music.LoadFromFile(ConstantWave("b.wav", 1000));
    EXPECT_EQ(music.NextBuffer(), 0);
    for (int i = 0; i < TWaveBuffer::BufferCount; ++i)
        EXPECT_EQ(music.FadeLevel(i), 100);
    music.FadeOut(1000);  // not taken for the old sound's fade-out
    Output.RenderUntil(501);
    EXPECT_EQ(music.FadeLevel(0), 50);
}

TEST_F(WavePlayerTest, ChannelCountGrowsAndShrinks)
{
    Player.SetChannelCount(16);
    EXPECT_EQ(Player.ChannelCount(), 16);
    Player.Channels(15).LoadFromFile(ConstantWave("s.wav", 1000));
    Player.SetChannelCount(3);
    EXPECT_EQ(Player.ChannelCount(), 3);
    // A negative count is taken as 0, after which even index 0 is out of range.
    Player.SetChannelCount(-1);
    EXPECT_EQ(Player.ChannelCount(), 0);
    EXPECT_THROW(Player.Channels(0), EAssertionFailed);
}

// Microsoft ADPCM: 7 standard coefficient pairs, blocks of BlockAlign bytes.
Bytes AdpcmFormat(uint16_t channels, uint16_t blockAlign)
{
    const int16_t coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    // The block starts with 7 bytes a channel, which already hold two samples; each further byte
    // holds two nibbles. Mono blocks of 16 bytes give 9 * 2 + 2 = 20 samples, stereo ones 2 * 2 /
    // 2 + 2 = 4.
    const auto samplesPerBlock = static_cast<uint16_t>((blockAlign - 7 * channels) * 2 / channels + 2);
    Bytes format = WaveFormat(2, channels, 8000, blockAlign, 4);
    // 32 is the size of the fields after it: 2 bytes for the samples per block, 2 for the number
    // of pairs and 7 * 4 for the pairs.
    Bytes extra = Samples16({32, static_cast<int16_t>(samplesPerBlock), 7});
    for (const auto& pair : coefficients)
        for (int16_t c : pair) {
            const Bytes b = Samples16({c});
            extra.insert(extra.end(), b.begin(), b.end());
        }
    format.insert(format.end(), extra.begin(), extra.end());
    return format;
}

// A mono block: predictor, delta, the two first samples, then nibbles.
Bytes AdpcmBlock(uint8_t predictor, int16_t delta, int16_t sample1, int16_t sample2, Bytes nibbles, size_t blockAlign)
{
    Bytes block{predictor};
    const Bytes header = Samples16({delta, sample1, sample2});
    block.insert(block.end(), header.begin(), header.end());
    block.insert(block.end(), nibbles.begin(), nibbles.end());
    block.resize(blockAlign, 0);
    return block;
}

TEST(MsAdpcmTest, DecodesBlocksWithTheirCoefficients)
{
    const Bytes format = AdpcmFormat(1, 16);  // 20 samples a block
    // The high nibble of a byte comes first, so 10 F0 reads as 1, 0, -1, 0. Small nibbles shrink
    // the step, but 16 is its lowest value, so it stays the same throughout.
    Bytes data = AdpcmBlock(0, 16, 8192, 8000, {0x10, 0xF0}, 16);
    const Bytes second = AdpcmBlock(1, 16, 100, 50, {}, 16);
    data.insert(data.end(), second.begin(), second.end());
    data.insert(data.end(), {1, 2, 3});  // a partial block is left out
    const std::vector<int16_t> pcm = DecodeMsAdpcm(format.data(), format.size(), data.data(), data.size());
    ASSERT_EQ(pcm.size(), 40u);
    // Predictor 0 repeats the last sample; nibble 1 adds one step of 16, nibble -1 takes one.
    EXPECT_EQ(std::vector<int16_t>(pcm.begin(), pcm.begin() + 6), (std::vector<int16_t>{8000, 8192, 8208, 8208, 8192, 8192}));
    // Predictor 1 continues the line through the two samples.
    EXPECT_EQ(std::vector<int16_t>(pcm.begin() + 20, pcm.begin() + 24), (std::vector<int16_t>{50, 100, 150, 200}));
}

TEST(MsAdpcmTest, StereoNibblesAlternateChannels)
{
    const Bytes format = AdpcmFormat(2, 16);  // 4 samples a block and channel
    // The two channels' header fields alternate: predictors 0 and 0, steps 16 and 16, samples 256
    // and 512, then 0 and 0. In 0x1F the high nibble is the left channel's +1 and the low one the
    // right channel's -1.
    const Bytes data = {0, 0, 16, 0, 16, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0x1F, 0x00};
    const std::vector<int16_t> pcm = DecodeMsAdpcm(format.data(), format.size(), data.data(), data.size());
    // Frames: sample 2, sample 1, then left +1 step, right -1 step; then unchanged.
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 0, 256, 512, 272, 496, 272, 496}));
}

TEST(MsAdpcmTest, RefusesFormatsItCannotConvert)
{
    const Bytes good = AdpcmFormat(1, 16);
    const Bytes block = AdpcmBlock(7, 16, 0, 0, {}, 16);  // predictor beyond the table
    auto with = [&](size_t offset, uint8_t value) {
        Bytes f = good;
        f[offset] = value;
        return f;
    };
    // In order: a record cut before the number of pairs, 3 bits per sample, 3 channels, a block of
    // 6 bytes that can't hold the 7-byte header, 99 samples where a block holds 20, and no
    // coefficient pairs.
    const Bytes formats[] = {Bytes(good.begin(), good.begin() + 20), with(14, 3), with(2, 3), with(12, 6), with(18, 99), with(20, 0)};
    for (const Bytes& f : formats) {
        // A block of zeros asks for predictor 0, which is in the table, so the refusal has to come
        // from the format.
        const Bytes zero(16, 0);
        EXPECT_THROW(DecodeMsAdpcm(f.data(), f.size(), zero.data(), zero.size()), EAcmError);
    }
    try {
        // The format is valid here. The error comes from the data, as 7 pairs allow predictors 0
        // to 6 only.
        DecodeMsAdpcm(good.data(), good.size(), block.data(), block.size());
        ADD_FAILURE();
    } catch (const EAcmError& e) {
        EXPECT_STREQ(e.what(), "Erreur ACM : (ACMERR_NOTPOSSIBLE)");
    }
}

TEST_F(WavePlayerTest, PlaysMicrosoftAdpcmAsPcm)
{
    const Bytes file = RiffWave({RiffChunk("fmt ", AdpcmFormat(1, 256)), RiffChunk("fact", Samples16({500, 0})),
                                 RiffChunk("data", AdpcmBlock(0, 16, 8192, 8192, {}, 256))});
    TWaveBuffer& music = Player.MusicBuffer();
    music.LoadFromFile(WriteFixture("adpcm.wav", file));
    // The buffer reports the format after conversion: tag 1 is PCM, and 8000 frames of 2 bytes
    // make 16000 bytes a second.
    EXPECT_EQ(music.Format().FormatTag, 1);
    EXPECT_EQ(music.Format().BitsPerSample, 16);
    EXPECT_EQ(music.Format().AvgBytesPerSec, 16000u);
    music.Play(100, 100, 50, true);
    const std::vector<float> out = Output.RenderFrames(2000);
    // Sample 3000 is the left of frame 1500, about 272 samples into the block of 500. Predictor 0
    // with zero nibbles repeats 8192 throughout, which is 8192 / 32768 = 0.25.
    EXPECT_NEAR(out[3000], 0.25f, 1e-6);
}

}  // namespace
