/*
 * Builds small MIDI, WAVE and MPEG audio files in memory for the tests, writes them to the test
 * folder and measures the sound decoded from them. The byte writers at the top serve the two
 * container formats: MIDI stores its numbers high byte first, RIFF low byte first. Chunks are
 * built from the inside out, because each header needs the finished size of its data.
 */
#include "tests/audio/AudioFixtures.h"

#include "tests/support/TestSupport.h"

namespace {

void PutBigEndian(Bytes& out, uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutLittleEndian(Bytes& out, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutNumber(Bytes& out, uint32_t value)
{
    // The last group has its high bit clear, and each higher one goes in front with 0x80 set. 200
    // gives 0x48, then 0x81 before it: 81 48. Zero still gives one byte.
    Bytes groups{static_cast<uint8_t>(value & 0x7F)};
    while (value >>= 7)
        groups.insert(groups.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    out.insert(out.end(), groups.begin(), groups.end());
}

// Writes bits most significant first.
struct TBitWriter {
    Bytes& Out;
    // Counts the bits written by this writer, not those in Out, so Out must be empty or end on a
    // whole byte when writing starts.
    int Used = 0;
    void Put(uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (Used % 8 == 0)
                Out.push_back(0);
            if (value >> i & 1)
                Out.back() |= static_cast<uint8_t>(0x80 >> (Used % 8));
            ++Used;
        }
    }
};

}  // namespace

// Adds the bytes as given, so the caller supplies every status byte and the end-of-track event.
// Returning the builder lets calls be chained.
TTrackBuilder& TTrackBuilder::Event(uint32_t delta, const Bytes& bytes)
{
    PutNumber(Data, delta);
    Data.insert(Data.end(), bytes.begin(), bytes.end());
    return *this;
}

Bytes MidiFile(uint16_t division, const std::vector<Bytes>& tracks)
{
    Bytes out{'M', 'T', 'h', 'd'};
    // The header holds six bytes: format 1, the number of tracks and the division, two bytes each.
    PutBigEndian(out, 6, 4);
    PutBigEndian(out, 1, 2);
    PutBigEndian(out, static_cast<uint32_t>(tracks.size()), 2);
    PutBigEndian(out, division, 2);
    for (const Bytes& track : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBigEndian(out, static_cast<uint32_t>(track.size()), 4);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

Bytes RiffChunk(const std::string& id, const Bytes& data, bool pad)
{
    Bytes out(id.begin(), id.end());
    // The size excludes the pad byte: three bytes of data store 3 but take four. Without pad, the
    // next chunk starts at an odd offset.
    PutLittleEndian(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    if (pad && data.size() % 2 == 1)
        out.push_back(0);
    return out;
}

Bytes RiffWave(const std::vector<Bytes>& chunks)
{
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes out{'R', 'I', 'F', 'F'};
    // Counts "WAVE" and the chunks, but not the eight bytes of "RIFF" and the size itself.
    PutLittleEndian(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes WaveFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits)
{
    Bytes out;
    PutLittleEndian(out, tag, 2);
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    // Bytes per second: 44100 frames of 4 bytes give 176400.
    PutLittleEndian(out, rate * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, bits, 2);
    return out;
}

Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples)
{
    const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
    return RiffWave({RiffChunk("fmt ", WaveFormat(1, channels, rate, blockAlign, bits)), RiffChunk("data", samples)});
}

Bytes Samples16(const std::vector<int16_t>& samples)
{
    Bytes out;
    for (int16_t s : samples)
        PutLittleEndian(out, static_cast<uint16_t>(s), 2);
    return out;
}

Bytes MpegFrames(const std::vector<bool>& toneFrames)
{
    constexpr int kFrameBytes = 384;  // 12 x 384 kbit/s / 48 kHz slots of 4 bytes
    Bytes out;
    for (bool tone : toneFrames) {
        Bytes frame;
        // A new writer for each frame, so that its bit count starts at zero along with the empty
        // buffer.
        TBitWriter bits{frame};
        bits.Put(0xFFF, 12);  // sync
        bits.Put(1, 1);       // MPEG-1
        bits.Put(3, 2);       // Layer I
        bits.Put(1, 1);       // no CRC
        bits.Put(12, 4);      // 384 kbit/s
        bits.Put(1, 2);       // 48 kHz
        bits.Put(0, 2);       // no padding, not private
        bits.Put(3, 2);       // single channel
        bits.Put(0, 6);       // mode extension, copyright, original, emphasis
        for (int subband = 0; subband < 32; ++subband)
            bits.Put(tone && subband == 0 ? 3 : 0, 4);  // 4-bit samples in subband 0
        // Only a subband that was given bits has a scale factor and samples, so a silent frame
        // ends after its 4-byte header and 16 bytes of allocation.
        if (tone) {
            bits.Put(9, 6);  // scale factor 2^(1 - 9/3) = 0.25
            for (int sample = 0; sample < 12; ++sample)
                bits.Put(15, 4);
        }
        // Fills the frame up to the length its header implies, so that the next sync word falls
        // where a decoder looks for it.
        frame.resize(kFrameBytes, 0);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

std::string WriteFixture(const std::string& name, const Bytes& bytes)
{
    const auto path = TestFolder() / name;
    WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return path.string();
}

// Mean square of one channel of interleaved stereo, from first up to but not including last: a
// constant 0.5 gives 0.25. The frames must reach last; an empty range gives 0.
double Energy(const std::vector<float>& frames, int channel, int64_t first, int64_t last)
{
    double sum = 0;
    for (int64_t i = first; i < last; ++i)
        sum += static_cast<double>(frames[2 * i + channel]) * frames[2 * i + channel];
    return last > first ? sum / static_cast<double>(last - first) : 0.0;
}
