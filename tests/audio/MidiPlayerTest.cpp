/*
 * Plays small songs, built byte by byte, through the MIDI player and compares what it sends with
 * exact times. Load writes a song to a fixture file, opens it and empties the log; the test then
 * calls Play and moves the manual clock on with RenderUntil. Messages the player sends reach
 * TRecordingMidiOutput, which stamps them with the clock's time and adds them to the log that
 * TimesOf and MessagesAt search. RenderUntil(t) stops short of millisecond t, so a call made right
 * after it is stamped t.
 */
#include <gtest/gtest.h>

#include "audio/MidiPlay.h"
#include "tests/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// A short message sits packed in Message and leaves Data empty; a long one keeps its bytes in
// Data.
struct TMidiRecord {
    int64_t Time;
    uint32_t Message;  // 0 for a long message
    Bytes Data;
};

// Reset and Render leave no trace in the log, so the sizes the tests compare count short and long
// messages only.
class TRecordingMidiOutput : public TMidiOutput {
public:
    TRecordingMidiOutput(TAudioOutput& clock, std::vector<TMidiRecord>& log) : FClock(clock), FLog(log) {}
    void ShortMessage(uint32_t message) override { FLog.push_back({FClock.Now(), message, {}}); }
    void LongMessage(const uint8_t* data, size_t size) override { FLog.push_back({FClock.Now(), 0, Bytes(data, data + size)}); }
    void Reset() override {}
    void Render(float*, int) override {}

private:
    TAudioOutput& FClock;
    std::vector<TMidiRecord>& FLog;
};

// Packs the status in the low byte, then the two data bytes: Control(1, 10, 64) is 0xB1 | 0x0A00 |
// 0x400000 = 0x400AB1. The shifts bind tighter than the ors, so no parentheses are needed.
uint32_t Control(int channel, int controller, int value) { return 0xB0 | channel | controller << 8 | value << 16; }
uint32_t NoteOn(int channel, int key) { return 0x90 | channel | key << 8 | 100 << 16; }

const Bytes kEndOfTrack = {0xFF, 0x2F, 0x00};

class MidiPlayerTest : public ::testing::Test {
protected:
    MidiPlayerTest() : Player(Output, std::make_unique<TRecordingMidiOutput>(Output, Log)) {}

    void Load(const Bytes& file)
    {
        Player.Open(WriteFixture("song.mid", file));
        // Open itself sends a controller reset to the 16 channels, which would otherwise head the
        // log of every test that loads this way.
        Log.clear();
    }

    // Times at which Message was sent.
    std::vector<int64_t> TimesOf(uint32_t message) const
    {
        std::vector<int64_t> times;
        // Long messages are logged with Message 0, so the test on Data keeps them from matching a
        // short message.
        for (const TMidiRecord& r : Log)
            if (r.Message == message && r.Data.empty())
                times.push_back(r.Time);
        return times;
    }

    // Keeps the order of sending within the millisecond, so tests can compare sequences. A long
    // message shows up as 0.
    std::vector<uint32_t> MessagesAt(int64_t time) const
    {
        std::vector<uint32_t> messages;
        for (const TMidiRecord& r : Log)
            if (r.Time == time)
                messages.push_back(r.Message);
        return messages;
    }

    // Division 500 at the default tempo: one tick per millisecond.
    Bytes OneTickPerMs(const TTrackBuilder& track) { return MidiFile(500, {track.Data}); }

    // The recorder inside Player holds references to Output and Log. Both must be declared before
    // Player, so that they are built first and destroyed last.
    TManualAudioOutput Output;
    std::vector<TMidiRecord> Log;
    TMidiPlayer Player;
};

TEST_F(MidiPlayerTest, StartUpScheduleResetsTheSynthesizerBeforeTheSong)
{
    // The end-of-track event at tick 10 falls due at ms 150, just past the rendered range, so the
    // song can't loop and add a second note to the log.
    Player.Open(WriteFixture("song.mid", OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100}).Event(10, kEndOfTrack))));
    // Opening resets every controller of the 16 channels at once.
    ASSERT_EQ(Log.size(), 16u);
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ(Log[channel].Message, Control(channel, 121, 0));
    Log.clear();

    Player.Play();
    Output.RenderUntil(150);  // ticks 0 to 149

    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log[0].Time, 50);
    EXPECT_EQ(Log[0].Data, (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    std::vector<uint32_t> rpn;
    // Controllers 101 and 100 select registered parameter 0, the pitch bend range, and 6 and 38
    // set it to 2 semitones and 0 cents. The selection has to come before the data, so the order
    // within a channel is compared too.
    for (int channel = 0; channel < 16; ++channel)
        for (uint32_t m : {Control(channel, 101, 0), Control(channel, 100, 0), Control(channel, 6, 2), Control(channel, 38, 0)})
            rpn.push_back(m);
    EXPECT_EQ(MessagesAt(100), rpn);
    std::vector<uint32_t> volumes, pans;
    for (int channel = 0; channel < 16; ++channel) {
        volumes.push_back(Control(channel, 7, 100));
        pans.push_back(Control(channel, 10, 64));
    }
    EXPECT_EQ(MessagesAt(120), volumes);
    EXPECT_EQ(MessagesAt(130), pans);
    // Tick 0 of the song goes out at 141, after the last start-up step.
    EXPECT_EQ(TimesOf(NoteOn(0, 60)), std::vector<int64_t>{141});
    // Nothing else is sent between the steps.
    EXPECT_EQ(Log.size(), 1u + 64u + 16u + 16u + 1u);
}

// A volume set during the start-up must not be sent at once; the step at 120 picks it up.
// Rendering to 119 leaves that step undone, and rendering to 121 includes it.
TEST_F(MidiPlayerTest, VolumeSetRightAfterPlayWaitsForTheVolumeStep)
{
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100})));
    Player.Play();
    Player.SetVolume(50);
    Output.RenderUntil(119);
    EXPECT_TRUE(TimesOf(Control(0, 7, 50)).empty());
    Output.RenderUntil(121);
    EXPECT_EQ(TimesOf(Control(0, 7, 50)), std::vector<int64_t>{120});
}

TEST_F(MidiPlayerTest, StartsHalfAQuarterBeforeTheFirstNote)
{
    const struct {
        uint32_t FirstNote;
        // Half a quarter is 240 ticks at division 480, so 960 starts at 960 - 240 = 720 and 241 at
        // 1. For 100 the result would be negative and is held at 0. The program change at tick 0
        // doesn't count as a note.
        int32_t Start;
    } cases[] = {{960, 720}, {100, 0}, {240, 0}, {241, 1}};
    for (const auto& c : cases) {
        Load(MidiFile(480, {TTrackBuilder().Event(0, {0xC0, 5}).Event(c.FirstNote, {0x90, 60, 100}).Data}));
        Player.Play();
        EXPECT_EQ(Player.SongPosition(), c.Start) << c.FirstNote;
    }
}

TEST_F(MidiPlayerTest, SongWithoutLoopMarkLoopsToItsFirstEvent)
{
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100}).Event(20, {0x80, 60, 0})));
    Player.Play();
    Output.RenderUntil(200);
    // Tick 20 falls at ms 160, and the jump back sends the first note in that same millisecond.
    // The first pass lasts 19 ms because tick 0 goes out at 141, later ones 20. The repeat at 200
    // is outside the rendered range.
    EXPECT_EQ(TimesOf(NoteOn(0, 60)), (std::vector<int64_t>{141, 160, 180}));
    EXPECT_EQ(TimesOf(0x80 | 60 << 8), (std::vector<int64_t>{160, 180}));
}

TEST_F(MidiPlayerTest, LoopGoesToTheLastLoopMark)
{
    // The deltas add up to ticks 0, 5, 10, 15, 15 and 20. Controller 111 is the loop mark, and the
    // second one is event 3 at tick 15.
    Load(OneTickPerMs(TTrackBuilder()
                          .Event(0, {0x90, 60, 100})
                          .Event(5, {0xB0, 111, 0})
                          .Event(5, {0x90, 62, 100})
                          .Event(5, {0xB0, 111, 0})
                          .Event(0, {0x90, 64, 100})
                          .Event(5, {0x80, 60, 0})));
    EXPECT_EQ(Player.LoopTick(), 15);
    EXPECT_EQ(Player.LoopIndex(), 3);
    Player.Play();
    Output.RenderUntil(200);
    // Notes 60 and 62 lie before the last mark, so a loop to the first mark or to the start would
    // send one of them again.
    EXPECT_EQ(TimesOf(NoteOn(0, 60)).size(), 1u);
    EXPECT_EQ(TimesOf(NoteOn(0, 62)).size(), 1u);
    // The song ends at tick 20 (ms 160) and goes back to tick 15, every 5 ms.
    EXPECT_EQ(TimesOf(NoteOn(0, 64)), (std::vector<int64_t>{155, 160, 165, 170, 175, 180, 185, 190, 195}));
}

TEST_F(MidiPlayerTest, LoopMarkOnTheLastEventPlaysOnce)
{
    // The mark at tick 10 is also the song's end, so the loop would have no length. The player has
    // to stay in the playing state without sending the note again, even long after ms 150.
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100}).Event(10, {0xB0, 111, 0})));
    Player.Play();
    Output.RenderUntil(400);
    EXPECT_EQ(TimesOf(NoteOn(0, 60)), std::vector<int64_t>{141});
    EXPECT_TRUE(Player.IsPlaying());
}

TEST_F(MidiPlayerTest, HugeDeltaTimesNeverTurnTicksBack)
{
    // Delta times that would wrap 32 bits put the loop mark before the song's start, and the
    // loop then never left the tick.
    const struct {
        // Each byte gives seven bits, highest group first: 88 80 80 80 00 is 8 << 28 = 0x80000000,
        // which a signed 32-bit tick would hold as a negative number. The seven-byte delta stands
        // for 1 << 42 and has to end at the 32-bit maximum.
        Bytes Delta;
        int64_t LoopTick;
    } cases[] = {
        {{0x88, 0x80, 0x80, 0x80, 0x00}, 0x80000000},         // the longest delta a number holds
        {{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, 0xFFFFFFFF},         // saturates at 32 bits
        {{0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, 0xFFFFFFFF},  // longer still
    };
    for (const auto& c : cases) {
        TTrackBuilder track;
        track.Event(0, {0x90, 60, 100});
        track.Data.insert(track.Data.end(), c.Delta.begin(), c.Delta.end());
        track.Data.insert(track.Data.end(), {0xB0, 111, 0});
        track.Event(10, {0x80, 60, 0});
        Load(OneTickPerMs(track));
        ASSERT_EQ(Player.LoopTick(), c.LoopTick);
        Player.Play();
        // The clock runs on from case to case, so the end is counted from now. 300 ms covers the
        // start-up and the note, while the mark is more than two billion ms away.
        Output.RenderUntil(Output.Now() + 300);
        EXPECT_EQ(TimesOf(NoteOn(0, 60)).size(), 1u);
        Player.Stop();
    }
}

TEST_F(MidiPlayerTest, TracksMergeInTimeOrderWithTiesToTheLowerTrack)
{
    // Note 61 of the first track and notes 70 and 71 of the second all fall on tick 5. The lower
    // track goes first, and events of one track keep their own order.
    Load(MidiFile(500, {TTrackBuilder().Event(0, {0x90, 60, 100}).Event(5, {0x90, 61, 100}).Data,
                        TTrackBuilder().Event(5, {0x90, 70, 100}).Event(0, {0x90, 71, 100}).Data}));
    EXPECT_EQ(Player.EventCount(), 4);
    Player.Play();
    Output.RenderUntil(150);
    std::vector<uint32_t> notes;
    for (const TMidiRecord& r : Log)
        if ((r.Message & 0xF0) == 0x90)
            notes.push_back(r.Message >> 8 & 0xFF);
    // If fewer than four notes were sent, this pads with zeros and the comparison fails.
    notes.resize(4);  // then the song loops
    EXPECT_EQ(notes, (std::vector<uint32_t>{60, 61, 70, 71}));
}

TEST_F(MidiPlayerTest, RunningStatusAndTwoByteMessages)
{
    // The second event has no status byte and takes over 0x90 from the first. Message C3 has one
    // data byte, so its third byte is expected to be 0.
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100}).Event(0, {62, 100}).Event(0, {0xC3, 7}).Event(0, {0xE1, 0, 64})));
    Player.Play();
    Output.RenderUntil(142);
    EXPECT_EQ(MessagesAt(141), (std::vector<uint32_t>{NoteOn(0, 60), NoteOn(0, 62), 0xC3 | 7 << 8, 0xE1 | 0 << 8 | 64 << 16}));
}

TEST_F(MidiPlayerTest, VolumeAndPanControlsAreRewritten)
{
    Load(OneTickPerMs(TTrackBuilder()
                          .Event(0, {0x90, 60, 100})
                          .Event(560, {0xB0, 7, 100})
                          .Event(0, {0xB1, 10, 64})
                          .Event(0, {0xB2, 10, 64})));
    Player.Play();
    Output.RenderUntil(150);
    Player.SetVolume(50);
    Player.FadeIn(1000);  // level 50 after 500 ms, in 100 ms steps
    Player.SetBalance(0);
    // The fade steps at 250, 350 and so on to 650, which makes level 50. Stopping at 699 also
    // stamps the messages of SetBalance(100) with 699, so those at 700 come from the song alone.
    Output.RenderUntil(699);
    EXPECT_EQ(Player.FadeLevel(), 50);
    Player.SetBalance(100);
    Output.RenderUntil(701);
    const auto at700 = MessagesAt(700);  // then the song loops to its note
    ASSERT_EQ(at700.size(), 4u);
    // The song's volume 100 is scaled by the player's volume 50 and the fade level 50: 100 * 0.5 *
    // 0.5 = 25.
    EXPECT_EQ(at700[0], Control(0, 7, 25));
    EXPECT_EQ(at700[1], Control(1, 10, 127));
    EXPECT_EQ(at700[2], Control(2, 10, 127));
    // Balance 0 sent the song's pans as 0.
    EXPECT_EQ(TimesOf(Control(1, 10, 0)), std::vector<int64_t>{150});
}

TEST_F(MidiPlayerTest, FadesOfNoTimeActAtOnce)
{
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100})));
    Player.Play();
    Output.RenderUntil(150);
    // Without this, the start-up's volume 100 at ms 120 would be counted in the last check.
    Log.clear();
    Player.FadeOut(0);
    EXPECT_EQ(Player.FadeLevel(), 0);
    EXPECT_EQ(TimesOf(Control(5, 7, 0)), std::vector<int64_t>{150});
    Player.FadeIn(0);
    EXPECT_EQ(Player.FadeLevel(), 100);
    EXPECT_EQ(TimesOf(Control(5, 7, 100)), std::vector<int64_t>{150});
}

TEST_F(MidiPlayerTest, FadeOutStartsFromTheCurrentLevel)
{
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100})));
    Player.Play();
    Output.RenderUntil(150);
    Player.FadeIn(1000);
    // Steps at 250, 350 and 450 have raised the level to 30. Fading out goes on from there by 10
    // every 100 ms, so it reaches 0 well before the 1000 ms it would need from full level.
    Output.RenderUntil(451);  // level 30
    Player.FadeOut(1000);
    EXPECT_EQ(Player.FadeLevel(), 30);
    Output.RenderUntil(552);
    EXPECT_EQ(Player.FadeLevel(), 20);
    Output.RenderUntil(1000);
    EXPECT_EQ(Player.FadeLevel(), 0);
}

TEST_F(MidiPlayerTest, OnlyStartExclusiveEventsAreSent)
{
    Load(OneTickPerMs(TTrackBuilder()
                          .Event(0, {0xF0, 0x04, 0x41, 0x10, 0x42, 0xF7})
                          .Event(0, {0xF7, 0x02, 0x43, 0x44})
                          .Event(0, {0xFF, 0x01, 0x02, 'h', 'i'})
                          .Event(0, {0x90, 60, 100})));
    Player.Play();
    Output.RenderUntil(200);
    std::vector<Bytes> sent;
    for (const TMidiRecord& r : Log)
        if (!r.Data.empty())
            sent.push_back(r.Data);
    // The player's own GM reset, then the song's one system-exclusive message.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (Bytes{0xF0, 0x41, 0x10, 0x42, 0xF7}));
    // One system-exclusive message per tick: the note follows a millisecond later.
    EXPECT_EQ(TimesOf(NoteOn(0, 60)), std::vector<int64_t>{142});
}

TEST_F(MidiPlayerTest, TempoChangesTheTickLength)
{
    EXPECT_EQ(Player.ScaledQuarterLength(), 500000);
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}).Event(0, {0x90, 60, 100})));
    Player.Play();
    EXPECT_EQ(Player.ScaledQuarterLength(), 500000);
    Player.SetTempo(200);
    EXPECT_EQ(Player.ScaledQuarterLength(), 250000);
    Player.SetTempo(0);  // clamped to 1 percent
    // 500000 * 100 / 1 is 50000000, and a length this long is held in whole units of 1024: 48828 *
    // 1024 = 49999872. The shorter lengths above come back exact.
    EXPECT_EQ(Player.ScaledQuarterLength(), 50000000 / 1024 * 1024);
}

TEST_F(MidiPlayerTest, TempoOfZeroKeepsTheClockRunning)
{
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0xFF, 0x51, 0x03, 0, 0, 0}).Event(0, {0x90, 60, 100}).Event(2, {0x80, 60, 0})));
    Player.Play();
    // A quarter of 0 microseconds is raised to 1. The value is read before anything is rendered,
    // so the tempo event at tick 0 already counts when Play returns.
    EXPECT_EQ(Player.ScaledQuarterLength(), 1);
    Output.RenderUntil(145);
    EXPECT_FALSE(TimesOf(0x80 | 60 << 8).empty());
}

TEST_F(MidiPlayerTest, StopSilencesEveryChannel)
{
    Load(OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100})));
    Player.Play();
    Output.RenderUntil(150);
    Log.clear();
    Player.Stop();
    EXPECT_FALSE(Player.IsPlaying());
    // Two messages for each of the 16 channels: pedal up (64), then all notes off (123). A
    // synthesizer may hold notes while the pedal is down, so the pedal is released first.
    ASSERT_EQ(Log.size(), 32u);
    EXPECT_EQ(Log[0].Message, Control(0, 64, 0));
    EXPECT_EQ(Log[1].Message, Control(0, 123, 0));
    Log.clear();
    Player.Stop();  // only when playing
    EXPECT_TRUE(Log.empty());
}

TEST_F(MidiPlayerTest, BadHeadersAreInvalidFiles)
{
    const Bytes good = OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60, 100}));
    // The offsets follow the file's layout: the header's length is at 4 to 7, the division at 12,
    // MTrk at 14, the track's length at 18 and its data from 22. Numbers are big-endian, so 0x7F
    // at 18 makes a track of about 2 GB.
    auto with = [&](size_t offset, uint8_t value) {
        Bytes b = good;
        b[offset] = value;
        return b;
    };
    const Bytes track = TTrackBuilder().Event(0, {0x90, 60, 100}).Data;
    const Bytes cases[] = {
        with(0, 'X'),                            // not MThd
        with(7, 7),                              // header length 7
        with(14, 'X'),                           // not MTrk
        with(18, 0x7F),                          // track longer than the file
        MidiFile(0, {track}),                    // division 0
        MidiFile(0xE728, {track}),               // SMPTE division
        Bytes(good.begin(), good.begin() + 12),  // cut in the header
        Bytes(good.begin(), good.begin() + 18),  // cut in the track header
        MidiFile(500, {Bytes{}}),                // a track without even a delta time
    };
    for (const Bytes& file : cases) {
        EXPECT_THROW(Player.Open(WriteFixture("bad.mid", file)), EInvalidMidiFile);
        // A failed Open leaves no events behind.
        EXPECT_EQ(Player.EventCount(), 0);
    }
    EXPECT_THROW(Player.Open((TestFolder() / "missing.mid").string()), Exception);
}

// Unlike a bad header, bad data inside a track doesn't throw: the song is left empty, and Play on
// it does nothing.
TEST_F(MidiPlayerTest, BrokenTrackDataLeavesAnEmptySong)
{
    const Bytes cases[] = {
        OneTickPerMs(TTrackBuilder().Event(0, {0xFF, 0x51, 0x02, 0x07, 0xA1})),  // tempo of length 2
        OneTickPerMs(TTrackBuilder().Event(0, {60, 100})),                      // data byte without status
        OneTickPerMs(TTrackBuilder().Event(0, {0x90, 60})),                     // cut in a message
        OneTickPerMs(TTrackBuilder().Event(0, {0xF0, 0x7F, 0x01})),             // exclusive longer than the track
        OneTickPerMs(TTrackBuilder().Event(0, {0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F})),  // huge meta length
    };
    for (const Bytes& file : cases) {
        EXPECT_NO_THROW(Player.Open(WriteFixture("broken.mid", file)));
        EXPECT_EQ(Player.EventCount(), 0);
        Player.Play();
        EXPECT_FALSE(Player.IsPlaying());
    }
}

TEST_F(MidiPlayerTest, MoreThanTheEventLimitLeavesAnEmptySong)
{
    TTrackBuilder track;
    for (int i = 0; i < TMidiEventList::MaxEvents; ++i)
        track.Event(0, {0x90, 60, 100});
    Load(OneTickPerMs(track));
    // The limit itself is still accepted. One event more empties the whole song instead of cutting
    // it off.
    EXPECT_EQ(Player.EventCount(), TMidiEventList::MaxEvents);
    track.Event(0, {0x90, 60, 100});
    Load(OneTickPerMs(track));
    EXPECT_EQ(Player.EventCount(), 0);
}

TEST_F(MidiPlayerTest, ExclusiveEventsPastSixteenBitsKeepTheirOwnIndex)
{
    // Each message names its place in the song, so an index that wrapped at 65536 would send
    // an earlier message, or the player's own GM reset, in its stead.
    constexpr int kCount = 65536 + 3;
    // Data bytes must stay below 128, so the index is split into groups of seven bits: 65538
    // becomes 02 00 04, as 4 * 16384 + 2.
    auto message = [](int i) { return Bytes{0xF0, 0x7D, uint8_t(i & 0x7F), uint8_t(i >> 7 & 0x7F), uint8_t(i >> 14), 0xF7}; };
    TTrackBuilder track;
    for (int i = 0; i < kCount; ++i) {
        Bytes event = message(i);
        event.insert(event.begin() + 1, 0x05);  // the file holds the length after F0
        track.Event(0, event);
    }
    Load(OneTickPerMs(track));
    ASSERT_EQ(Player.EventCount(), kCount);
    Player.Play();
    // One message a millisecond after the start-up schedule.
    Output.RenderUntil(141 + kCount + 10);
    std::vector<Bytes> sent;
    for (const TMidiRecord& r : Log)
        if (!r.Data.empty())
            sent.push_back(r.Data);
    ASSERT_EQ(sent.size(), size_t(kCount) + 1);
    // Starts a few messages before 65536 to cover both sides of the wrap. The offset of 1 skips
    // the GM reset in sent[0].
    for (int i = 65530; i < kCount; ++i)
        EXPECT_EQ(sent[i + 1], message(i)) << i;
}

}  // namespace
