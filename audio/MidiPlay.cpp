/*
 * Turns a Standard MIDI File into one list of events in tick order and plays it on a MIDI output,
 * driven by the audio output's timer. Open parses the tracks, merges them and notes where the loop
 * begins; Play picks the first tempo and the start position; Tick then sends a short setup
 * sequence before it advances the position and sends the events that are due. Volume, fade level
 * and balance are not mixed into the samples: they are folded into the controller 7 and 10 values
 * sent to the channels. The public controls change the state Tick uses while holding the output's
 * lock.
 */
#include "audio/MidiPlay.h"

#include <algorithm>
#include <queue>

#include "audio/AudioFile.h"
#include "platform/Numbers.h"

namespace {

constexpr int kChannels = 16;
constexpr int32_t kTimerPeriodUs = 1000;  // the tick runs every millisecond of output

// Offset must not exceed the file's size, or the unsigned subtraction would wrap and let the
// comparison run past the end.
bool HasId(const std::vector<uint8_t>& file, size_t offset, const char* id)
{
    return file.size() - offset >= 4 && std::equal(id, id + 4, file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Count is at most 4, the width of the result. The bytes 01 E0 give 1 * 256 + 224 = 480.
uint32_t BigEndian(const uint8_t* bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// One track's bytes while the tracks are merged.
struct TMidiTrack {
    // Points into the file buffer held by Open, which must outlive the track.
    const uint8_t* Data = nullptr;
    size_t Size = 0;
    size_t Offset = 0;
    // The last channel status read, reused when an event leaves its status out; 0 means none has
    // come yet.
    uint8_t RunningStatus = 0;
    // Absolute tick of the event at Offset, whose delta time has already been consumed.
    int64_t NextTick = 0;
    int32_t Number = 0;

    size_t BytesLeft() const { return Size - Offset; }

    uint8_t ReadByte()
    {
        if (Offset >= Size)
            throw EInvalidMidiFile();
        return Data[Offset++];
    }

    // A variable-length quantity: 7 bits a byte while the top bit is set. An overlong one
    // saturates at 32 bits rather than wrapping, so that ticks never go back.
    uint32_t ReadNumber()
    {
        // 64 bits leave room for the shift before the value is capped. The bytes 81 48 give 1 *
        // 128 + 72 = 200.
        uint64_t value = 0;
        uint8_t byte;
        do {
            byte = ReadByte();
            value = std::min<uint64_t>(value << 7 | (byte & 0x7F), UINT32_MAX);
        } while (byte & 0x80);
        return static_cast<uint32_t>(value);
    }

    // Puts the head bytes before the payload, so that a long event's Data starts with its status.
    // The length is checked before anything is copied.
    std::vector<uint8_t> ReadBlock(std::vector<uint8_t> head, uint32_t length)
    {
        if (length > BytesLeft())
            throw EInvalidMidiFile();
        head.insert(head.end(), Data + Offset, Data + Offset + length);
        Offset += length;
        return head;
    }

    void AdvanceTick(uint32_t delta) { NextTick += delta; }

    // Reads one event whose delta is already in NextTick, then the delta of the one after it, so
    // the merge can compare tracks without parsing ahead.
    TMidiEvent ReadEvent()
    {
        TMidiEvent event;
        event.Tick = NextTick;
        const uint8_t status = ReadByte();
        if (status == 0xFF) {
            const uint8_t type = ReadByte();
            const uint32_t length = ReadNumber();
            event.Data = ReadBlock({0xFF, type}, length);
            if (type == 0x51) {
                if (length != 3)
                    throw EInvalidMidiFile();
                // The payload starts at index 2, after FF and the type. 07 A1 20 gives 500000
                // microseconds per quarter note.
                event.Tempo = static_cast<int32_t>(BigEndian(event.Data.data() + 2, 3));
            }
        } else if (status >= 0xF0) {
            const uint32_t length = ReadNumber();
            event.Data = ReadBlock({status}, length);
        } else {
            uint8_t channelStatus;
            uint8_t first;
            if (status & 0x80) {
                RunningStatus = status;
                channelStatus = status;
                first = ReadByte();
            } else {
                // A first byte below 80 is already a data byte under running status: after 90 3C
                // 40, an event of 3E 40 is read as 90 3E 40.
                if (RunningStatus == 0)
                    throw EInvalidMidiFile();
                channelStatus = RunningStatus;
                first = status;
            }
            // Packed as TMidiOutput::ShortMessage expects: 90 3C 64 becomes 0x643C90. Statuses C0
            // to DF carry one data byte, so reading a second would swallow the next delta.
            event.Message = channelStatus | static_cast<uint32_t>(first) << 8;
            if (channelStatus < 0xC0 || channelStatus > 0xDF)
                event.Message |= static_cast<uint32_t>(ReadByte()) << 16;
        }
        // The last event of a track has no delta after it, and reading one would raise.
        if (BytesLeft() > 0)
            AdvanceTick(ReadNumber());
        return event;
    }
};

bool IsControlChange(uint32_t message, int controller)
{
    return (message & 0xF0) == 0xB0 && ((message >> 8) & 0xFF) == static_cast<uint32_t>(controller);
}

bool IsSysEx(const TMidiEvent& event) { return !event.Data.empty() && event.Data[0] == 0xF0; }

// Open puts this at index 0 of the system-exclusive list, and Tick sends it before anything of the
// song.
const std::vector<uint8_t> kGmSystemOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

}  // namespace

void TMidiEventList::Add(TMidiEvent event)
{
    if (Count() < MaxEvents)
        FEvents.push_back(std::move(event));
}

const TMidiEvent* TMidiEventList::Get(int32_t index) const
{
    return index >= 0 && index < Count() ? &FEvents[index] : nullptr;
}

TMidiPlayer::TMidiPlayer(TAudioOutput& output, std::unique_ptr<TMidiOutput> midi)
    : FOutput(output), FMidi(std::move(midi))
{
    FChannelVolumes.fill(100);
    FChannelPans.fill(64);
    // Comes last, so the channel tables are filled before the output can call Tick.
    StartTimer();
}

TMidiPlayer::~TMidiPlayer()
{
    // The notes are released and the player leaves the output before the synthesizer is reset.
    Stop();
    StopTimer();
    TAudioLock lock(FOutput);
    FMidi->Reset();
}

void TMidiPlayer::StartTimer()
{
    FOutput.AddClient(this);
    FTimerRunning = true;
}

void TMidiPlayer::StopTimer()
{
    if (!FTimerRunning)
        return;
    FOutput.RemoveClient(this);
    FTimerRunning = false;
}

// Works in three steps: drop the old song under the lock, parse into locals, then swap the result
// in under the lock. Faults in the header, the chunk layout or a track's first delta raise, with
// the old song already gone; faults met while merging events leave an empty song instead.
void TMidiPlayer::Open(const std::string& fileName)
{
    {
        TAudioLock lock(FOutput);
        // Stop takes the lock again while it is held here, so TAudioLock has to be re-entrant.
        Stop();
        FEvents.Clear();
        FSysExList.clear();
        FLastTick = FLoopTickValue = FLoopEventIndex = 0;
        FLoadedFileName.clear();
    }
    // The song is read and merged outside the lock: the tick reads nothing of it while the
    // player is stopped.
    const std::vector<uint8_t> file = ReadAudioFile(fileName);
    // The 14 bytes are the tag, a 32-bit length and three 16-bit words. The first word, the
    // format, is not looked at, so the tracks are merged whatever it says.
    if (file.size() < 14 || !HasId(file, 0, "MThd") || BigEndian(file.data() + 4, 4) != 6)
        throw EInvalidMidiFile();
    const int trackCount = static_cast<int>(BigEndian(file.data() + 10, 2));
    const uint32_t division = BigEndian(file.data() + 12, 2);
    // Division 0 stops the clock and SMPTE time is not ticks per quarter note.
    if (division == 0 || (division & 0x8000) != 0)
        throw EInvalidMidiFile();

    std::vector<TMidiTrack> tracks;
    size_t offset = 14;
    for (int number = 0; number < trackCount; ++number) {
        if (file.size() - offset < 8 || !HasId(file, offset, "MTrk"))
            throw EInvalidMidiFile();
        const uint32_t length = BigEndian(file.data() + offset + 4, 4);
        offset += 8;
        if (length > file.size() - offset)
            throw EInvalidMidiFile();
        TMidiTrack track;
        track.Data = file.data() + offset;
        track.Size = length;
        track.Number = number;
        // The first delta has to be read before the track is queued, since the queue orders by
        // NextTick.
        track.AdvanceTick(track.ReadNumber());
        tracks.push_back(track);
        offset += length;
    }

    TMidiEventList events;
    std::vector<TMidiSysEx> sysExList;
    // Index 0 is reserved for the reset message; the song's own messages start at 1.
    sysExList.emplace_back(kGmSystemOn);
    {
        TAudioLock lock(FOutput);
        for (int channel = 0; channel < kChannels; ++channel)
            SendControl(channel, 121, 0);
    }

    int64_t loopTick = 0;
    int32_t loopMarkIndex = -1;  // the last Control Change 111
    try {
        // The track with the earliest next event goes first; ties go to the lowest number.
        auto later = [&](int a, int b) {
            return tracks[a].NextTick != tracks[b].NextTick ? tracks[a].NextTick > tracks[b].NextTick
                                                            : tracks[a].Number > tracks[b].Number;
        };
        // Holds track indices. A track's NextTick changes only in ReadEvent, after the track has
        // been popped, so the order inside the heap stays valid.
        std::priority_queue<int, std::vector<int>, decltype(later)> ready(later);
        for (int i = 0; i < static_cast<int>(tracks.size()); ++i)
            if (tracks[i].BytesLeft() > 0)
                ready.push(i);
        while (!ready.empty()) {
            TMidiTrack& track = tracks[ready.top()];
            ready.pop();
            // Raising here drops the whole song; Add alone would cut it short without a word.
            if (events.Count() >= TMidiEventList::MaxEvents)
                throw EInvalidMidiFile();
            TMidiEvent event = track.ReadEvent();
            if (IsSysEx(event)) {
                event.SysExIndex = static_cast<int32_t>(sysExList.size());
                sysExList.emplace_back(event.Data);
            }
            const bool loopMark = IsControlChange(event.Message, 111);
            const int64_t tick = event.Tick;
            events.Add(std::move(event));
            if (loopMark) {
                loopTick = tick;
                loopMarkIndex = events.Count() - 1;
            }
            if (track.BytesLeft() > 0)
                ready.push(track.Number);
        }
        if (events.Count() == 0)
            throw EInvalidMidiFile();
    } catch (const std::exception&) {
        // The song ends up loaded but empty, and Play returns at once for it.
        events.Clear();
        sysExList.clear();
        loopTick = 0;
        loopMarkIndex = -1;
    }
    // The loop starts at the first event, up to the mark, whose tick is at least the mark's.
    int32_t loopIndex = 0;
    // With the mark at index 9 and tick 480, and events 7 and 8 also at 480, the loop starts at 7.
    // The mark itself stops the search, so no bounds check is needed. Without a mark the song
    // loops from index 0.
    if (loopMarkIndex >= 0)
        while (events.Get(loopIndex)->Tick < loopTick)
            ++loopIndex;

    TAudioLock lock(FOutput);
    FDivision = static_cast<int32_t>(division);
    // Ticks times microseconds for one timer call: 480 ticks per quarter give 480000. Tick divides
    // this by the quarter's length.
    FPeriodProduct = FDivision * kTimerPeriodUs;
    FEvents = std::move(events);
    FSysExList = std::move(sysExList);
    FLastTick = FEvents.Count() > 0 ? FEvents.Get(FEvents.Count() - 1)->Tick : 0;
    FLoopTickValue = loopTick;
    FLoopEventIndex = loopIndex;
    FLoadedFileName = fileName;
}

// Derives the quarter's length in microseconds from the tempo and the percentage, so 500000 at 200
// percent is 250000. It then picks the divisor up to 128 that brings the length below 65536 with
// the least remainder, the smallest on a tie, and rounds the length down to a multiple of it. For
// 500000 that is 8, which changes nothing.
void TMidiPlayer::UpdateTickLength()
{
    // A tempo of 0, or one below the percent's hundredth, would stop the clock.
    const int64_t length = std::max<int64_t>(1, static_cast<int64_t>(std::max(FTempo, 1)) * 100 / FTempoPercent);
    int64_t bestDivisor = 0;
    int64_t bestRemainder = 0;
    for (int64_t i = 1; i <= 128; ++i) {
        if (length / i >= 65536)
            continue;
        if (bestDivisor == 0 || length % i < bestRemainder) {
            bestDivisor = i;
            bestRemainder = length % i;
        }
    }
    // Reached when even 128 is too small, from 8388608 up. A tempo of 500000 at 1 percent gives
    // 50000000, rounded down to 48828 * 1024 = 49999872.
    if (bestDivisor == 0)
        bestDivisor = 1024;
    FQuarterLength = static_cast<int32_t>(std::max<int64_t>(1, length / bestDivisor * bestDivisor));
}

// Starts from the beginning and puts volume, balance, tempo percentage and fade back to their
// defaults, so callers must set these after Play, not before.
void TMidiPlayer::Play()
{
    TAudioLock lock(FOutput);
    if (FEvents.Count() == 0)
        return;
    Stop();
    FNextEvent = 0;
    FPosition = 0;
    FRemainder = 0;
    FBalance = 50;
    FVolume = 100;
    FTempoPercent = 100;
    FFadingIn = FFadingOut = false;
    FFadeTime = 0;
    FLevel = 100;
    FResetRequested = FResetSent = FPitchBendRangeSent = FVolumesSent = FPansSent = false;
    FTempo = 500000;
    // The first tempo event in the list applies from the start, whatever its tick; 500000 stands
    // when there is none.
    for (int32_t i = 0; i < FEvents.Count(); ++i) {
        const TMidiEvent& event = *FEvents.Get(i);
        if (event.Data.size() >= 2 && event.Data[0] == 0xFF && event.Data[1] == 0x51) {
            FTempo = event.Tempo;
            break;
        }
    }
    UpdateTickLength();
    // Skips a long lead-in by starting half a quarter before the first note, loop mark or
    // system-exclusive message: with 480 ticks per quarter and a first note at 1920, at 1680.
    // Earlier events are not lost, since they are already due when Tick first looks.
    for (int32_t i = 0; i < FEvents.Count(); ++i) {
        const TMidiEvent& event = *FEvents.Get(i);
        if ((event.Message & 0xF0) == 0x90 || IsControlChange(event.Message, 111) || IsSysEx(event)) {
            FPosition = std::max<int64_t>(0, event.Tick - FDivision / 2);
            break;
        }
    }
    FChannelVolumes.fill(100);
    FChannelPans.fill(64);
    FPlaying = true;
    FStartTime = FOutput.Now();
}

void TMidiPlayer::Stop()
{
    TAudioLock lock(FOutput);
    if (!FPlaying)
        return;
    FPlaying = false;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Controller 64 lifts the sustain pedal before 123 turns the notes off; a held pedal would
        // keep them sounding.
        SendControl(channel, 64, 0);
        SendControl(channel, 123, 0);
    }
}

// The value must already be within 0 to 127. Channel 2, controller 7, value 100 becomes 0x6407B2.
void TMidiPlayer::SendControl(int channel, int controller, int value)
{
    FMidi->ShortMessage(0xB0 | channel | controller << 8 | value << 16);
}

// Each call takes at most one setup step, at 50, 100, 120 and 130 after FStartTime, and the song
// moves only past 140. The gaps put the reset ahead of the pitch-bend range, volumes and pans,
// which it would otherwise undo.
void TMidiPlayer::Tick(int64_t now)
{
    if (!FPlaying)
        return;
    if (!FResetRequested && now >= FStartTime + 50) {
        FResetRequested = true;
        SendSysEx(0, now);
        return;
    }
    if (!FResetSent)
        return;
    if (!FPitchBendRangeSent && now >= FStartTime + 100) {
        FPitchBendRangeSent = true;
        // RPN 0, the pitch-bend range: 2 semitones, 0 cents.
        for (int channel = 0; channel < kChannels; ++channel) {
            SendControl(channel, 101, 0);
            SendControl(channel, 100, 0);
            SendControl(channel, 6, 2);
            SendControl(channel, 38, 0);
        }
        return;
    }
    if (!FVolumesSent && now >= FStartTime + 120) {
        FVolumesSent = true;
        UpdateVolumes(now);
        return;
    }
    if (!FPansSent && now >= FStartTime + 130) {
        FPansSent = true;
        UpdatePans();
        return;
    }
    if (!(now > FStartTime + 140))
        return;

    // The remainder carries the fraction of a tick to the next call. With 480000 per call and a
    // quarter of 500000, the first call advances 0 ticks and keeps 480000; the second reaches
    // 960000, advances 1 and keeps 460000.
    const int64_t s = FPeriodProduct + FRemainder;
    FPosition += s / FQuarterLength;
    FRemainder = s % FQuarterLength;

    if ((FFadingIn || FFadingOut) && now >= FLastVolumeUpdate + 100)
        UpdateVolumes(now);

    // One tick goes back to the loop at most once, so its work is bounded by the song.
    bool loopedBack = false;
    for (;;) {
        if (FNextEvent >= FEvents.Count()) {
            // A loop point at the last tick would leave no time between repeats, so such a song
            // plays once.
            if (FLoopTickValue >= FLastTick)
                return;  // the song has ended: silent, still counted as playing
            if (loopedBack)
                return;
            loopedBack = true;
            FNextEvent = FLoopEventIndex;
            // The position jumps to the loop event's own tick, so that event is due in this same
            // call.
            FPosition = FEvents.Get(FNextEvent)->Tick;
            FRemainder = 0;
        }
        const TMidiEvent& event = *FEvents.Get(FNextEvent);
        if (event.Tick > FPosition)
            return;
        ++FNextEvent;
        if (event.Data.empty()) {
            const int channel = event.Message & 0x0F;
            const int value = (event.Message >> 16) & 0xFF;
            if (IsControlChange(event.Message, 7)) {
                // The song's own value is stored unscaled, so later volume changes and fades start
                // from it. A value of 100 at volume 80 and level 50 is sent as 40.
                FChannelVolumes[channel] = static_cast<uint16_t>(value);
                SendControl(channel, 7, Clamp(value * FVolume / 100 * FLevel / 100, 0, 127));
            } else if (IsControlChange(event.Message, 10)) {
                FChannelPans[channel] = static_cast<uint16_t>(value);
                // Balance 50 leaves the song's pan alone; 75 moves 64 to 114, and 0 gives -36,
                // clamped to 0.
                SendControl(channel, 10, Clamp(value + 2 * FBalance - 100, 0, 127));
            } else {
                FMidi->ShortMessage(event.Message);
            }
        } else if (event.Data[0] == 0xFF) {
            if (event.Data[1] == 0x51)
                ChangeTempo(event.Tempo);
        } else if (IsSysEx(event)) {
            // One system-exclusive message per tick.
            SendSysEx(event.SysExIndex, now);
            // Events left over at this tick go out on the following calls, as FNextEvent has
            // already moved on.
            return;
        }
        // Other long events (escapes, system messages) are not sent.
    }
}

void TMidiPlayer::SendSysEx(int32_t index, int64_t now)
{
    if (index < 0 || index >= static_cast<int32_t>(FSysExList.size()))
        return;
    FSysExList[index].Send(*FMidi);
    if (index == 0) {
        FResetSent = true;
        // Dates the setup from the moment the reset really went out, so the step at 100 comes 50
        // after it.
        FStartTime = now - 50;
    }
}

// FTempo stays free of the percentage, which is why SetTempo can pass it back in to recompute the
// length.
void TMidiPlayer::ChangeTempo(int32_t tempo)
{
    FTempo = tempo;
    UpdateTickLength();
}

// Moves a running fade on, then sends volume to the 16 channels. Fading in over 2000, the level is
// 25 after 500. A fade-out falls at the same rate from wherever it began, so from level 40 over
// 1000 it reaches 0 after 400. Clearing the flag at the end stops Tick from resending.
void TMidiPlayer::UpdateVolumes(int64_t now)
{
    const int32_t elapsed = static_cast<int32_t>(now - FFadeStart);
    if (FFadingIn && FFadeTime > 0) {
        FLevel = FStartLevel + MulDiv(elapsed, 100, FFadeTime);
        if (FLevel >= 100) {
            FLevel = 100;
            FFadingIn = false;
        }
    } else if (FFadingOut) {
        FLevel = FStartLevel - MulDiv(elapsed, 100, FFadeTime);
        if (FLevel <= 0) {
            FLevel = 0;
            FFadingOut = false;
        }
    }
    for (int channel = 0; channel < kChannels; ++channel)
        SendControl(channel, 7, Clamp(MulDiv(MulDiv(FChannelVolumes[channel], FVolume, 100), FLevel, 100), 0, 127));
    FLastVolumeUpdate = now;
}

void TMidiPlayer::UpdatePans()
{
    for (int channel = 0; channel < kChannels; ++channel)
        SendControl(channel, 10, Clamp(FChannelPans[channel] + 2 * FBalance - 100, 0, 127));
}

// Starts from silence whatever the current level; a time of 0 jumps straight to full level and
// keeps the zero out of the division.
void TMidiPlayer::FadeIn(int32_t time)
{
    TAudioLock lock(FOutput);
    FFadingIn = true;
    FFadingOut = false;
    FFadeTime = time;
    FLevel = FStartLevel = 0;
    FFadeStart = FOutput.Now();
    if (time == 0) {
        FFadingIn = false;
        FLevel = 100;
    }
    // Until Tick has sent the first volumes, only the state changes; that setup step then sends
    // the result.
    if (FVolumesSent)
        UpdateVolumes(FOutput.Now());
}

// Starts from the current level, so it can take over from a fade-in without a jump. The song goes
// on playing at level 0 until Stop is called.
void TMidiPlayer::FadeOut(int32_t time)
{
    TAudioLock lock(FOutput);
    FFadingOut = true;
    FFadingIn = false;
    FFadeTime = time;
    FStartLevel = FLevel;
    FFadeStart = FOutput.Now();
    if (time == 0) {
        FFadingOut = false;
        FLevel = 0;
    }
    if (FVolumesSent)
        UpdateVolumes(FOutput.Now());
}

void TMidiPlayer::SetVolume(int32_t volume)
{
    TAudioLock lock(FOutput);
    FVolume = Clamp(volume, 0, 100);
    if (FVolumesSent)
        UpdateVolumes(FOutput.Now());
}

void TMidiPlayer::SetBalance(int32_t balance)
{
    TAudioLock lock(FOutput);
    FBalance = Clamp(balance, 0, 100);
    // Before the setup has sent the pans, the new balance just waits for that step.
    if (FPansSent)
        UpdatePans();
}

void TMidiPlayer::SetTempo(int32_t tempo)
{
    TAudioLock lock(FOutput);
    FTempoPercent = Clamp(tempo, 1, 10000);
    ChangeTempo(FTempo);
}

void TMidiPlayer::Mix(float* frames, int count) { FMidi->Render(frames, count); }

// Stays true after Stop while released notes and reverb still sound, so that the tail can be
// rendered.
bool TMidiPlayer::IsBusy() const { return FPlaying || FMidi->IsSounding(); }
