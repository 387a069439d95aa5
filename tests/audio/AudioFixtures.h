#pragma once
// Small sound files made by the tests: MIDI songs, WAV files and MPEG audio frames.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A MIDI track's events: each a delta time and the event's bytes.
struct TTrackBuilder {
    Bytes Data;
    TTrackBuilder& Event(uint32_t delta, const Bytes& bytes);
};

// A Standard MIDI file of format 1 with the given tracks.
Bytes MidiFile(uint16_t division, const std::vector<Bytes>& tracks);

// A chunk: identifier, little-endian size, data and, for an odd size, a pad byte.
Bytes RiffChunk(const std::string& id, const Bytes& data, bool pad = true);
// "RIFF", size, "WAVE" and the chunks.
Bytes RiffWave(const std::vector<Bytes>& chunks);
// The 16 bytes of a format record.
Bytes WaveFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits);
// A PCM WAV file holding Samples.
Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples);
// Little-endian 16-bit samples.
Bytes Samples16(const std::vector<int16_t>& samples);

// MPEG-1 Layer I frames at 48 kHz, mono, 8 ms each: a tone (a constant in the lowest
// subband) or silence.
Bytes MpegFrames(const std::vector<bool>& toneFrames);

// Writes Bytes to a file of the test's folder and answers its path.
std::string WriteFixture(const std::string& name, const Bytes& bytes);

// Mean square of one channel (0 left, 1 right) over frames [first, last) of interleaved output.
double Energy(const std::vector<float>& frames, int channel, int64_t first, int64_t last);
