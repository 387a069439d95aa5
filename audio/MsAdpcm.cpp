/*
 * Turns Microsoft ADPCM blocks into interleaved 16-bit samples. The format's sizes are checked
 * against one another first, so the loops can index blocks and coefficients with only the
 * predictor left to test. Each block then fills a fresh state per channel from its header and runs
 * its nibbles through Decode, so nothing carries over between blocks.
 */
#include "audio/MsAdpcm.h"

#include <algorithm>

#include "audio/WavePlayer.h"

namespace {

// Factors in 1/256 for the next step, indexed by the raw nibble: from a step of 100, nibble 0
// gives 89 and nibble 8 gives 300.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};

uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
int16_t SignedWord(const uint8_t* bytes) { return static_cast<int16_t>(Word(bytes)); }

[[noreturn]] void Impossible() { throw EAcmError("ACMERR_NOTPOSSIBLE"); }

struct TChannelState {
    int32_t Coef1 = 0;
    int32_t Coef2 = 0;
    int32_t Delta = 0;
    int32_t Sample1 = 0;
    int32_t Sample2 = 0;

    int16_t Decode(int nibble)
    {
        const int32_t signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        // The coefficients count 256 as 1.0. With 512 and -256, samples 1000 and 900 predict 1100,
        // the straight line through them.
        const int64_t predicted = (static_cast<int64_t>(Sample1) * Coef1 + static_cast<int64_t>(Sample2) * Coef2) >> 8;
        const int32_t sample = static_cast<int32_t>(std::clamp<int64_t>(predicted + signedNibble * Delta, -32768, 32767));
        // The step stays in a range where the product above cannot overflow.
        Delta = std::clamp<int32_t>(static_cast<int32_t>((static_cast<int64_t>(kAdaptation[nibble]) * Delta) >> 8),
                                    16, 0x7FFFFF);
        // The clamped sample is kept, not the raw prediction, and Sample1 must move down before it
        // is overwritten.
        Sample2 = Sample1;
        Sample1 = sample;
        return static_cast<int16_t>(sample);
    }
};

}  // namespace

std::vector<int16_t> DecodeMsAdpcm(const uint8_t* format, size_t formatSize, const uint8_t* data,
                                   size_t dataSize)
{
    if (formatSize < 22)
        Impossible();
    const int channels = Word(format + 2);
    const int blockAlign = Word(format + 12);
    const int bitsPerSample = Word(format + 14);
    const int samplesPerBlock = Word(format + 18);
    const int coefficientCount = Word(format + 20);
    // Each channel has a 7-byte header holding two frames, and each later sample takes half a
    // byte: a mono block of 256 bytes holds at most 249 * 2 + 2 = 500 frames. The test also keeps
    // blockAlign from being 0 in the division below.
    if (channels < 1 || channels > 2 || bitsPerSample != 4 || blockAlign < 7 * channels ||
        samplesPerBlock < 2 || samplesPerBlock > (blockAlign - 7 * channels) * 2 / channels + 2 ||
        coefficientCount < 1 || formatSize < 22 + 4 * static_cast<size_t>(coefficientCount))
        Impossible();

    const size_t blocks = dataSize / blockAlign;
    std::vector<int16_t> pcm;
    pcm.reserve(blocks * samplesPerBlock * channels);
    for (size_t b = 0; b < blocks; ++b) {
        const uint8_t* block = data + b * blockAlign;
        TChannelState state[2];
        for (int c = 0; c < channels; ++c) {
            // The header is grouped by field, not by channel. In stereo the predictors are at
            // bytes 0-1, the steps at 2-5, Sample1 at 6-9, Sample2 at 10-13, and the nibbles start
            // at 14.
            const int predictor = block[c];
            if (predictor >= coefficientCount)
                Impossible();
            state[c].Coef1 = SignedWord(format + 22 + 4 * predictor);
            state[c].Coef2 = SignedWord(format + 24 + 4 * predictor);
            state[c].Delta = SignedWord(block + channels + 2 * c);
            state[c].Sample1 = SignedWord(block + 3 * channels + 2 * c);
            state[c].Sample2 = SignedWord(block + 5 * channels + 2 * c);
        }
        // The header holds the first two frames, the older one first.
        for (int c = 0; c < channels; ++c)
            pcm.push_back(static_cast<int16_t>(state[c].Sample2));
        for (int c = 0; c < channels; ++c)
            pcm.push_back(static_cast<int16_t>(state[c].Sample1));
        // Then one nibble a sample, high nibble first, channels alternating.
        const uint8_t* nibbles = block + 7 * channels;
        const int nibbleCount = (samplesPerBlock - 2) * channels;
        for (int n = 0; n < nibbleCount; ++n) {
            const uint8_t byte = nibbles[n / 2];
            const int nibble = n % 2 == 0 ? byte >> 4 : byte & 0x0F;
            pcm.push_back(state[n % channels].Decode(nibble));
        }
    }
    return pcm;
}
