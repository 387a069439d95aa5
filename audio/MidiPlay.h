#pragma once
// Standard MIDI files played as looping background music: every track merged into one list
// of events in time order, advanced by a 1 ms tick that runs in the output's render, after a
// fixed start-up schedule that resets the synthesizer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/MidiOutput.h"
#include "platform/Errors.h"

class EMidiError : public Exception {
public:
    explicit EMidiError(const std::string& message) : Exception(message) {}
};

class EInvalidMidiFile : public Exception {
public:
    EInvalidMidiFile() : Exception("Invalid MIDI File") {}
};

struct TMidiEvent {
    int64_t Tick = 0;  // wide enough that no sum of delta times wraps
    uint32_t Message = 0;    // a channel message; 0 for a long event
    int32_t Tempo = 0;       // microseconds per quarter note of a tempo meta event
    int32_t SysExIndex = 0;  // position in the player's system-exclusive list
    // A long event: FF, type and bytes for a meta event, else the status byte and the bytes.
    std::vector<uint8_t> Data;
};

// The song's events; at most MaxEvents are held.
class TMidiEventList {
public:
    static constexpr int32_t MaxEvents = 100000;

    void Add(TMidiEvent event);
    const TMidiEvent* Get(int32_t index) const;  // nullptr outside 0..Count-1
    int32_t Count() const { return static_cast<int32_t>(FEvents.size()); }
    void Clear() { FEvents.clear(); }

private:
    std::vector<TMidiEvent> FEvents;
};

// A system-exclusive message ready to send.
class TMidiSysEx {
public:
    explicit TMidiSysEx(std::vector<uint8_t> data) : FData(std::move(data)) {}
    void Send(TMidiOutput& output) const { output.LongMessage(FData.data(), FData.size()); }

private:
    std::vector<uint8_t> FData;
};

class TMidiPlayer : public TAudioClient {
public:
    // Starts the tick on Output; Midi receives every message.
    TMidiPlayer(TAudioOutput& output, std::unique_ptr<TMidiOutput> midi);
    ~TMidiPlayer() override;
    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    // Raises EInvalidMidiFile for a bad header or track chunk; broken track data leaves an
    // empty song.
    void Open(const std::string& fileName);
    void Play();
    void Stop();
    void FadeIn(int32_t time);
    void FadeOut(int32_t time);
    void SetVolume(int32_t volume);    // 0..100
    void SetBalance(int32_t balance);  // 0..100, 50 centre
    void SetTempo(int32_t tempo);      // 1..10000 percent

    int32_t EventCount() const { return FEvents.Count(); }
    const std::string& FileName() const { return FLoadedFileName; }
    bool IsPlaying() const { return FPlaying; }
    int64_t SongPosition() const { return FPosition; }
    int64_t LoopTick() const { return FLoopTickValue; }
    int32_t LoopIndex() const { return FLoopEventIndex; }
    int32_t ScaledQuarterLength() const { return FQuarterLength; }
    int32_t FadeLevel() const { return FLevel; }

    void Tick(int64_t now) override;
    void Mix(float* frames, int count) override;
    // Playing, even past the song's end, or the synthesizer still sounding after a stop.
    bool IsBusy() const override;

private:
    void StartTimer();
    void StopTimer();
    void UpdateTickLength();
    void UpdateVolumes(int64_t now);
    void UpdatePans();
    void SendSysEx(int32_t index, int64_t now);
    void ChangeTempo(int32_t tempo);
    void SendControl(int channel, int controller, int value);

    TAudioOutput& FOutput;
    std::unique_ptr<TMidiOutput> FMidi;
    bool FTimerRunning = false;
    std::string FLoadedFileName;
    int32_t FDivision = 0;
    TMidiEventList FEvents;
    std::vector<TMidiSysEx> FSysExList;  // 0 is the player's own GM System On
    bool FPlaying = false;
    int64_t FLastTick = 0;
    int64_t FLoopTickValue = 0;
    int32_t FLoopEventIndex = 0;
    int32_t FPeriodProduct = 0;  // Division x the tick's period in microseconds
    int32_t FTempo = 500000;
    int32_t FQuarterLength = 500000;
    std::array<uint16_t, 16> FChannelVolumes{};
    std::array<uint16_t, 16> FChannelPans{};
    int32_t FNextEvent = 0;
    int64_t FPosition = 0;
    int64_t FRemainder = 0;
    int32_t FBalance = 50;
    int32_t FVolume = 100;
    int32_t FTempoPercent = 100;
    bool FFadingIn = false;
    bool FFadingOut = false;
    int32_t FFadeTime = 0;
    int32_t FLevel = 100;
    int32_t FStartLevel = 100;
    bool FResetRequested = false;
    bool FResetSent = false;
    bool FPitchBendRangeSent = false;
    bool FVolumesSent = false;
    bool FPansSent = false;
    int64_t FFadeStart = 0;
    int64_t FLastVolumeUpdate = 0;
    int64_t FStartTime = 0;
};
