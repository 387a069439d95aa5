// The mixer's cost: how much of one core it takes to render the output in real time with
// sixteen sound channels playing, with and without MIDI music. The "core_percent" counter
// is the share of one core that rendering takes at 44.1 kHz.
//
// The yardstick of sixteen sounds with MIDI is the synth alone (BM_Midi: the song through the
// player with no sound playing, where FluidSynth's rendering is about 99% of the instructions)
// plus the mixer's own share (BM_SixteenSounds: the sounds without the song), from the same run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/MidiPlay.h"
#include "audio/WavePlayer.h"
#include "bench/Goals.h"
#include "platform/Heap.h"

namespace {

constexpr int kSliceFrames = 4410;  // 100 ms of output an iteration

std::string TempFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const auto path = std::filesystem::temp_directory_path() / ("bench_audio_" + name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes, bool bigEndian = false)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * (bigEndian ? bytes - 1 - i : i))));
}

// One second of a stereo 16-bit sound at 22050 Hz, so that every voice resamples.
std::string SoundFile()
{
    std::vector<uint8_t> samples;
    for (int i = 0; i < 22050; ++i)
        for (int channel = 0; channel < 2; ++channel)
            Put(samples, static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.05 * (channel + 1)))), 2);
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    Put(file, static_cast<uint32_t>(36 + samples.size()), 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(file, 16, 4);
    Put(file, 1, 2);
    Put(file, 2, 2);
    Put(file, 22050, 4);
    Put(file, 22050 * 4, 4);
    Put(file, 4, 2);
    Put(file, 16, 2);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    Put(file, static_cast<uint32_t>(samples.size()), 4);
    file.insert(file.end(), samples.begin(), samples.end());
    return TempFile("sound.wav", file);
}

// Eight program changes, 64 chords of eight notes on and off, and the end of the track.
constexpr int32_t kSongEvents = 8 + 64 * 16 + 1;

float Peak(const std::vector<float>& frames)
{
    float peak = 0;
    for (const float sample : frames)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// Eight channels of chords, a new one every quarter note, looping.
std::string SongFile()
{
    std::vector<uint8_t> track;
    for (int channel = 0; channel < 8; ++channel)
        track.insert(track.end(), {0x00, static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(channel * 8)});
    for (int beat = 0; beat < 64; ++beat) {
        for (int channel = 0; channel < 8; ++channel)
            track.insert(track.end(), {0x00, static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(48 + (beat * 5 + channel * 3) % 36), 100});
        for (int channel = 0; channel < 8; ++channel) {
            // The first note-off comes 480 ticks later, the others with it.
            if (channel == 0)
                track.insert(track.end(), {0x83, 0x60});
            else
                track.push_back(0x00);
            track.insert(track.end(), {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(48 + (beat * 5 + channel * 3) % 36), 0});
        }
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    Put(file, static_cast<uint32_t>(track.size()), 4, true);
    file.insert(file.end(), track.begin(), track.end());
    return TempFile("song.mid", file);
}

void Mix(benchmark::State& state, int voicesPerChannel, bool midi)
{
    TManualAudioOutput output;
    std::unique_ptr<TMidiPlayer> music;
    if (midi) {
        try {
            music = std::make_unique<TMidiPlayer>(output, OpenFluidMidiOutput(DefaultSoundFont));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        music->Open(SongFile());
        if (music->EventCount() != kSongEvents) {
            state.SkipWithError("the song does not parse");
            return;
        }
        music->Play();
        // Past the start-up schedule, notes sounding: a song that does not play measures silence.
        const float peak = Peak(output.RenderFrames(44100));
        if (peak < 1e-3f) {
            state.SkipWithError("the song does not sound");
            return;
        }
        static bool reported = false;
        if (!std::exchange(reported, true))
            std::printf("MIDI song sounding, peak %.3f in its first second\n", peak);
    }
    TWavePlayer wave(output);
    wave.SetChannelCount(16);
    const std::string sound = SoundFile();
    for (int i = 0; i < 16; ++i) {
        wave.Channels(i).LoadFromFile(sound);
        for (int v = 0; v < voicesPerChannel; ++v)
            wave.Channels(i).Play(100, 90 + i, i * 6, true);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(output.RenderFrames(kSliceFrames));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double audioSeconds = static_cast<double>(state.iterations()) * kSliceFrames / TAudioOutput::SampleRate;
    state.counters["core_percent"] = 100.0 * spent.count() / audioSeconds;
    // Still sounding at the end: what was measured was not silence.
    if (Peak(output.RenderFrames(kSliceFrames)) < 1e-3f)
        state.SkipWithError("the output went silent");
}

void BM_SixteenSounds(benchmark::State& state) { Mix(state, 1, false); }
void BM_SixtyFourVoices(benchmark::State& state) { Mix(state, 4, false); }
void BM_Midi(benchmark::State& state) { Mix(state, 0, true); }
void BM_SixteenSoundsAndMidi(benchmark::State& state) { Mix(state, 1, true); }

BENCHMARK(BM_SixteenSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixtyFourVoices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Midi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixteenSoundsAndMidi)->Unit(benchmark::kMillisecond);

using goals::Printed;
using goals::TGoalReporter;

void MixerGoals(const TGoalReporter& figures)
{
    const goals::TFigure* both = figures.Find("BM_SixteenSoundsAndMidi");
    const goals::TFigure* synth = figures.Find("BM_Midi");
    const goals::TFigure* sounds = figures.Find("BM_SixteenSounds");
    if (!both || !synth || !sounds)
        return;
    const double yardstick = synth->Seconds + sounds->Seconds;
    TGoalReporter::Line("16 sounds + MIDI, 100 ms of output",
                        Printed("%.3f ms", both->Seconds * 1e3) + Printed(" (%.2fx)", both->Seconds / yardstick),
                        Printed("synth %.3f ms", synth->Seconds * 1e3) + Printed(" + sounds %.3f ms", sounds->Seconds * 1e3),
                        "<= synth + sounds", both->Seconds <= yardstick);
}

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    return goals::Run(argc, argv, {MixerGoals});
}
