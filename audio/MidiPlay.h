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
    int32_t Tick = 0;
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
    int32_t Count() const { return static_cast<int32_t>(Events.size()); }
    void Clear() { Events.clear(); }

private:
    std::vector<TMidiEvent> Events;
};

// A system-exclusive message ready to send.
class TMidiSysEx {
public:
    explicit TMidiSysEx(std::vector<uint8_t> data) : Data(std::move(data)) {}
    void Send(TMidiOutput& output) const { output.LongMessage(Data.data(), Data.size()); }

private:
    std::vector<uint8_t> Data;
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

    int32_t EventCount() const { return Events.Count(); }
    const std::string& FileName() const { return LoadedFileName; }
    bool IsPlaying() const { return Playing; }
    int32_t SongPosition() const { return Position; }
    int32_t LoopTick() const { return LoopTickValue; }
    int32_t LoopIndex() const { return LoopEventIndex; }
    int32_t ScaledQuarterLength() const { return QuarterLength; }
    int32_t FadeLevel() const { return Level; }

    void Tick(int64_t now) override;
    void Mix(float* frames, int count) override;

private:
    void StartTimer();
    void StopTimer();
    void UpdateTickLength();
    void UpdateVolumes(int64_t now);
    void UpdatePans();
    void SendSysEx(int32_t index, int64_t now);
    void ChangeTempo(int32_t tempo);
    void SendControl(int channel, int controller, int value);

    TAudioOutput& Output;
    std::unique_ptr<TMidiOutput> Midi;
    bool TimerRunning = false;
    std::string LoadedFileName;
    int32_t Division = 0;
    TMidiEventList Events;
    std::vector<TMidiSysEx> SysExList;  // 0 is the player's own GM System On
    bool Playing = false;
    int32_t LastTick = 0;
    int32_t LoopTickValue = 0;
    int32_t LoopEventIndex = 0;
    int32_t PeriodProduct = 0;  // Division x the tick's period in microseconds
    int32_t Tempo = 500000;
    int32_t QuarterLength = 500000;
    std::array<uint16_t, 16> ChannelVolumes{};
    std::array<uint16_t, 16> ChannelPans{};
    int32_t NextEvent = 0;
    int32_t Position = 0;
    int64_t Remainder = 0;
    int32_t Balance = 50;
    int32_t Volume = 100;
    int32_t TempoPercent = 100;
    bool FadingIn = false;
    bool FadingOut = false;
    int32_t FadeTime = 0;
    int32_t Level = 100;
    int32_t StartLevel = 100;
    bool ResetRequested = false;
    bool ResetSent = false;
    bool PitchBendRangeSent = false;
    bool VolumesSent = false;
    bool PansSent = false;
    int64_t FadeStart = 0;
    int64_t LastVolumeUpdate = 0;
    int64_t StartTime = 0;
};
