/*
 * Tests the Melvane routines, which answer true or false, from engine creation down to the players
 * that sound. Most tests create an engine, add its wave or MIDI part, start music or sounds and
 * then look at the players through Melvane::Audio(). SetUp installs an opener that gives the
 * engine a hand-driven output, so sounds do not run out unless a test renders; two tests replace
 * that opener, with one that fails or with the system device. Tests that need the MIDI part skip
 * when there is no sound font.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "audio/Melvane.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// The output last made by the SetUp opener. It is owned by whoever received it from the opener, so
// this pointer is good only as long as that owner keeps it.
TManualAudioOutput* gManual = nullptr;

class MelvaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only installs the opener; the output is made when an engine asks for one. The raw
        // pointer is taken before the return hands ownership over.
        SetAudioOutputOpener([] {
            auto output = std::make_unique<TManualAudioOutput>();
            gManual = output.get();
            return output;
        });
    }

    static bool HaveSoundFont() { return std::filesystem::exists(DefaultSoundFont); }

    // One quarter note: 480 ticks at 480 ticks per quarter. With no tempo event the MIDI default
    // of 500000 microseconds applies, so the note is held for 500 ms.
    static std::string Song(const std::string& name)
    {
        return WriteFixture(name, MidiFile(480, {TTrackBuilder().Event(0, {0x90, 60, 100}).Event(480, {0x80, 60, 0}).Data}));
    }
    // A constant level; the default 44100 frames last one second.
    static std::string Wave(const std::string& name, size_t frames = 44100)
    {
        return WriteFixture(name, PcmWave(1, 44100, 16, Samples16(std::vector<int16_t>(frames, 1000))));
    }
    static std::string Mpeg(const std::string& name) { return WriteFixture(name, MpegFrames(std::vector<bool>(10, true))); }

    // Needs CreateEngine and InitWave first, since both pointers are followed unchecked.
    static TWavePlayer& WavePart() { return *Melvane::Audio()->WavePlayer(); }
};

TEST_F(MelvaneTest, EveryRoutineAnswersFalseWithoutAnEngine)
{
    // A playable file, so that the refusals below come from the absent engine and not from the
    // sound.
    const std::string wave = Wave("s.wav");
    EXPECT_FALSE(Melvane::FreeEngine());
    EXPECT_FALSE(Melvane::InitMidi());
    EXPECT_FALSE(Melvane::InitWave());
    EXPECT_FALSE(Melvane::FreeMidi());
    EXPECT_FALSE(Melvane::PlayMusic(wave));
    EXPECT_FALSE(Melvane::FadeInMusic(100));
    EXPECT_FALSE(Melvane::FadeOutMusic(100));
    EXPECT_FALSE(Melvane::SetMusicVolume(50));
    EXPECT_FALSE(Melvane::SetMusicTempo(50));
    EXPECT_FALSE(Melvane::SetMusicBalance(50));
    EXPECT_FALSE(Melvane::StopMusic());
    EXPECT_FALSE(Melvane::PlaySound(wave, 100, 100, 50));
    EXPECT_FALSE(Melvane::StopSounds());
}

TEST_F(MelvaneTest, OneEngineAtATime)
{
    EXPECT_TRUE(Melvane::CreateEngine());
    EXPECT_FALSE(Melvane::CreateEngine());
    // The MP3 player comes with the engine, while the wave and MIDI parts need their own Init
    // call.
    EXPECT_NE(Melvane::Audio()->MP3Player(), nullptr);
    EXPECT_TRUE(Melvane::InitWave());
    EXPECT_EQ(WavePart().ChannelCount(), 16);
    EXPECT_TRUE(Melvane::FreeEngine());
    EXPECT_EQ(Melvane::Audio(), nullptr);
    EXPECT_FALSE(Melvane::FreeEngine());
}

TEST_F(MelvaneTest, WithoutASoundDeviceNothingPlaysAndNothingRaises)
{
    int attempts = 0;
    SetAudioOutputOpener([&attempts]() -> std::unique_ptr<TAudioOutput> {
        ++attempts;
        throw Exception("pas de son");
    });
    // Capturing starts before the first engine and ends after the second, to show that the message
    // appears once for both.
    testing::internal::CaptureStderr();
    // The engine is created even without an output; it just has no players.
    EXPECT_TRUE(Melvane::CreateEngine());
    EXPECT_EQ(Melvane::Audio()->MP3Player(), nullptr);
    EXPECT_FALSE(Melvane::InitWave());
    EXPECT_FALSE(Melvane::InitMidi());
    EXPECT_FALSE(Melvane::PlayMusic(Mpeg("m.mp3")));
    EXPECT_FALSE(Melvane::PlaySound(Wave("s.wav"), 100, 100, 50));
    // Stopping and settings succeed with no player to act on, unlike the calls that have to start
    // a sound.
    EXPECT_TRUE(Melvane::StopSounds());
    EXPECT_TRUE(Melvane::SetMusicVolume(50));
    // One attempt for the engine, not one for each player and each sound.
    EXPECT_EQ(attempts, 1);
    // A later engine (after a test play) tries again, without saying it twice.
    EXPECT_TRUE(Melvane::FreeEngine());
    EXPECT_TRUE(Melvane::CreateEngine());
    EXPECT_FALSE(Melvane::InitWave());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TovStudio : Aucun périphérique audio n'a pu être ouvert : le son est désactivé.\n");
}

TEST_F(MelvaneTest, TheSoundLibraryPrintsNothingWhenNoDeviceOpens)
{
    // SDL's ALSA driver, which fails here without a card and opens the card elsewhere: either
    // way stderr stays empty.
    const std::string driver = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    // The old driver name was copied into a string first, because setenv may invalidate what
    // getenv returned.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "999", 1);  // a card no machine has, so that ALSA has something to report
    testing::internal::CaptureStderr();
    try {
        // The result is dropped and a failure swallowed: only what reaches stderr matters here.
        OpenSdlAudioOutput();
    } catch (const std::exception&) {
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("ALSA_CARD");
    // Puts the driver back so that later tests do not open ALSA; an empty name counts as unset.
    if (driver.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_EQ(printed, "");
}

TEST_F(MelvaneTest, MusicGoesToThePlayerOfItsContent)
{
    ASSERT_TRUE(Melvane::CreateEngine());
    ASSERT_TRUE(Melvane::InitWave());
    TAudioMelvane& audio = *Melvane::Audio();
    // MIDI content under an MP3 name, kept for the end of the test, when there is a MIDI part to
    // recognise it.
    const std::string songAsMp3 = Song("song.mp3");
    // A MIDI file is recognised only with a MIDI part, and its name does not end in ".mp3".
    EXPECT_FALSE(Melvane::PlayMusic(Song("song.mid")));
    // WAV content wins over the ".mp3" ending and goes to the wave part's music buffer.
    EXPECT_TRUE(Melvane::PlayMusic(Wave("music.mp3")));
    EXPECT_TRUE(WavePart().MusicBuffer().IsPlaying());
    EXPECT_FALSE(audio.MP3Player()->IsPlaying());
    // The capital ending is accepted too, and starting this music stops the one on the other
    // player.
    EXPECT_TRUE(Melvane::PlayMusic(Mpeg("music.MP3")));
    EXPECT_TRUE(audio.MP3Player()->IsPlaying());
    EXPECT_FALSE(WavePart().MusicBuffer().IsPlaying());
    // A refused file still ends the music that was playing.
    EXPECT_FALSE(Melvane::PlayMusic(WriteFixture("text.wav", Bytes(100, 'a'))));
    EXPECT_FALSE(audio.MP3Player()->IsPlaying());
    EXPECT_FALSE(Melvane::PlayMusic((TestFolder() / "missing.mid").string()));
    // Two bytes, less than the four of the "MThd" identifier.
    EXPECT_FALSE(Melvane::PlayMusic(WriteFixture("short.mp3", Bytes{'M', 'T'})));

    if (!HaveSoundFont())
        GTEST_SKIP() << "no General MIDI sound font";
    ASSERT_TRUE(Melvane::InitMidi());
    // Asking again for a part that exists succeeds, whereas a second CreateEngine is refused.
    EXPECT_TRUE(Melvane::InitMidi());
    // The same file now goes to the MIDI player in spite of its name, and the MP3 player stays
    // quiet.
    EXPECT_TRUE(Melvane::PlayMusic(songAsMp3));
    EXPECT_TRUE(audio.MidiPlayer()->IsPlaying());
    EXPECT_FALSE(audio.MP3Player()->IsPlaying());
    // A MIDI file that loads as an empty song does not play.
    EXPECT_FALSE(Melvane::PlayMusic(WriteFixture("empty.mid", MidiFile(480, {TTrackBuilder().Event(0, {0xFF, 0x51, 2, 1, 2}).Data}))));
    EXPECT_TRUE(Melvane::FreeMidi());
    EXPECT_EQ(audio.MidiPlayer(), nullptr);
}

TEST_F(MelvaneTest, MidiMusicIsHeard)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no General MIDI sound font";
    ASSERT_TRUE(Melvane::CreateEngine());
    ASSERT_TRUE(Melvane::InitMidi());
    ASSERT_TRUE(Melvane::PlayMusic(Song("song.mid")));
    // The time is absolute on the output's clock, which starts at 0 with the new engine.
    const std::vector<float> out = gManual->RenderUntil(400);
    // The song starts with a delay: nothing may be heard in about the first 140 ms. With 44 frames
    // taken per millisecond, the last bound below is 17600, just inside the 17640 frames rendered.
    EXPECT_LT(Energy(out, 0, 0, 44 * 140), 1e-12);
    EXPECT_GT(Energy(out, 0, 44 * 200, 44 * 400), 1e-6);
}

TEST_F(MelvaneTest, MusicSettingsReachEveryPlayer)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no General MIDI sound font";
    ASSERT_TRUE(Melvane::CreateEngine());
    ASSERT_TRUE(Melvane::InitWave());
    ASSERT_TRUE(Melvane::InitMidi());
    ASSERT_TRUE(Melvane::PlayMusic(Song("song.mid")));
    EXPECT_TRUE(Melvane::SetMusicVolume(30));
    EXPECT_TRUE(Melvane::SetMusicTempo(150));
    EXPECT_TRUE(Melvane::SetMusicBalance(20));
    TAudioMelvane& audio = *Melvane::Audio();
    // The MP3 player takes the settings although the music is playing on the MIDI player.
    EXPECT_EQ(audio.MP3Player()->Volume(), 30);
    EXPECT_EQ(audio.MP3Player()->Tempo(), 150);
    EXPECT_EQ(audio.MP3Player()->Balance(), 20);
    for (int i = 0; i < TWaveBuffer::BufferCount; ++i)
        EXPECT_EQ(WavePart().MusicBuffer().Volume(i), 30);
    // The default quarter of 500000 microseconds at tempo 150: 500000 * 100 / 150 = 333333.
    EXPECT_EQ(audio.MidiPlayer()->ScaledQuarterLength(), 333333);
    // A fade of 0 ms takes effect at once, so the levels can be read without rendering.
    EXPECT_TRUE(Melvane::FadeOutMusic(0));
    EXPECT_EQ(audio.MidiPlayer()->FadeLevel(), 0);
    EXPECT_EQ(audio.MP3Player()->FadeLevel(), 0);
    EXPECT_EQ(WavePart().MusicBuffer().FadeLevel(0), 0);
    EXPECT_TRUE(Melvane::StopMusic());
    EXPECT_FALSE(audio.MidiPlayer()->IsPlaying());
}

TEST_F(MelvaneTest, SameSoundOverlapsOnItsChannel)
{
    ASSERT_TRUE(Melvane::CreateEngine());
    ASSERT_TRUE(Melvane::InitWave());
    const std::string sound = Wave("hit.wav");
    // Nothing is rendered between the calls, so the earlier plays are still sounding and each new
    // one takes the next voice: 0, 1, then 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Melvane::PlaySound(sound, 100, 100, 50));
    TWaveBuffer& channel = WavePart().Channels(0);
    EXPECT_EQ(channel.FileName(), sound);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(channel.Voice(i)->IsPlaying()) << i;
    EXPECT_FALSE(channel.Voice(3)->IsPlaying());
    // The repeats stayed on channel 0 and took no second channel.
    EXPECT_EQ(WavePart().Channels(1).FileName(), "");
    EXPECT_TRUE(Melvane::StopSounds());
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_FALSE(Melvane::PlaySound((TestFolder() / "missing.wav").string(), 100, 100, 50));
}

TEST_F(MelvaneTest, BusyChannelsAreTakenInTurn)
{
    ASSERT_TRUE(Melvane::CreateEngine());
    ASSERT_TRUE(Melvane::InitWave());
    // Sixteen different files, so none can share a channel, and without rendering none of them
    // ends.
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(Melvane::PlaySound(Wave("s" + std::to_string(i) + ".wav"), 100, 100, 50));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(WavePart().Channels(i).FileName(), (TestFolder() / ("s" + std::to_string(i) + ".wav")).string());
    // All sixteen busy: the channel after the last chosen one, wrapping from 15 to 0.
    EXPECT_TRUE(Melvane::PlaySound(Wave("a.wav"), 100, 100, 50));
    EXPECT_TRUE(Melvane::PlaySound(Wave("b.wav"), 100, 100, 50));
    EXPECT_EQ(WavePart().Channels(0).FileName(), (TestFolder() / "a.wav").string());
    EXPECT_EQ(WavePart().Channels(1).FileName(), (TestFolder() / "b.wav").string());
    // A channel whose sound ended is free again.
    WavePart().Channels(9).Stop();
    // The turn would give channel 2 next, but a free channel is preferred to cutting off a busy
    // one.
    EXPECT_TRUE(Melvane::PlaySound(Wave("c.wav"), 100, 100, 50));
    EXPECT_EQ(WavePart().Channels(9).FileName(), (TestFolder() / "c.wav").string());
}

TEST_F(MelvaneTest, SoundPlaysOnTheSystemDevice)
{
    SetAudioOutputOpener(nullptr);  // SDL, on its silent driver in tests
    ASSERT_TRUE(Melvane::CreateEngine());
    ASSERT_TRUE(Melvane::InitWave());
    ASSERT_TRUE(Melvane::PlaySound(Wave("s.wav", 441), 100, 100, 50));
    TAudioOutput& output = *Melvane::Audio()->Output();
    // The device's thread renders on its own: the sound ends after 10 ms of output.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline makes a device that never pulls fail the test instead of hanging it.
    while (WavePart().Channels(0).IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FALSE(WavePart().Channels(0).IsPlaying());
    {
        // The device's thread moves the clock, so it is read under the lock.
        TAudioLock lock(output);
        EXPECT_GE(output.Now(), 10);
    }
    // Ends the life of the output, so the reference above must not be used from here on.
    EXPECT_TRUE(Melvane::FreeEngine());
    // The device is really closed: a new engine opens it again.
    ASSERT_TRUE(Melvane::CreateEngine());
    EXPECT_TRUE(Melvane::InitWave());
}

}  // namespace

// The engine has its wave part, so a refusal comes from what lies at the path and not from an
// absent player. Each kind is put in turn at the same path, whose ".wav" name gives no hint of it.
TEST_F(MelvaneTest, WhatIsNotARegularFileNeitherPlaysNorWaits)
{
    const TNoWaitGuard guard;
    ASSERT_TRUE(Melvane::CreateEngine());
    ASSERT_TRUE(Melvane::InitWave());
    const std::string path = (TestFolder() / "Theme.wav").string();
    for (const TNotAFile& kind : NotAFiles()) {
        SCOPED_TRACE(kind.Name);
        kind.Put(path);
        EXPECT_FALSE(Melvane::PlayMusic(path));
        EXPECT_FALSE(Melvane::PlaySound(path, 100, 100, 50));
    }
}
