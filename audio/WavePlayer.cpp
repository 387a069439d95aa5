/*
 * Loads RIFF wave files as float sounds and plays each through a group of four mixer voices, with
 * fades applied on a timer. ReadWave finds the chunks and converts the samples without the lock;
 * LoadFromFile then installs the voices under it. The output drives TWavePlayer through Tick,
 * which advances the fades, and Mix, which sums the voices. Methods that hold the output's lock
 * call others that take it again, so it has to allow nesting.
 */
#include "audio/WavePlayer.h"

#include <algorithm>
#include <cstring>

#include "audio/AudioFile.h"
#include "audio/MsAdpcm.h"
#include "platform/Numbers.h"

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kMsAdpcm = 2;

uint16_t WavePlayerWord(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
uint32_t DoubleWord(const uint8_t* bytes)
{
    // The top byte is widened to unsigned before its shift, as a byte of 128 or more shifted by 24
    // would not fit a signed int.
    return static_cast<uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) | static_cast<uint32_t>(bytes[3]) << 24;
}

struct TChunk {
    size_t Offset = 0;  // of the data
    uint32_t Size = 0;
};

// Skips chunks from Offset until the one named Id; its data must lie within the file.
// A skipped chunk of odd size is followed by a pad byte.
TChunk FindChunk(const std::vector<uint8_t>& file, size_t& offset, const char* id)
{
    for (;;) {
        // Testing the offset first keeps the subtraction from wrapping when a skipped chunk's size
        // points past the end. A chunk that is not found ends here as well.
        if (offset > file.size() || file.size() - offset < 8)
            throw EInvalidWaveFile();
        const uint8_t* header = file.data() + offset;
        const uint32_t size = DoubleWord(header + 4);
        offset += 8;
        if (std::memcmp(header, id, 4) == 0) {
            if (size > file.size() - offset)
                throw EInvalidWaveFile();
            return {offset, size};
        }
        offset += static_cast<size_t>(size) + (size & 1);
    }
}

// Samples of PCM data as floats in -1..1.
std::vector<float> PcmToFloat(const uint8_t* data, size_t frames, const TWaveFormat& format)
{
    // 8-bit samples are unsigned around 128, so 0 gives -1 and 128 gives 0. 24-bit samples go into
    // the upper three bytes of a 32-bit word, which puts their sign bit in place and lets them
    // share the 32-bit divisor.
    const int bytes = format.BitsPerSample / 8;
    std::vector<float> samples(frames * format.Channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t* p = data + i * bytes;
        switch (bytes) {
        case 1: samples[i] = (p[0] - 128) / 128.0f; break;
        case 2: samples[i] = static_cast<int16_t>(WavePlayerWord(p)) / 32768.0f; break;
        case 3: samples[i] = static_cast<int32_t>(static_cast<uint32_t>(p[0] << 8 | p[1] << 16) | static_cast<uint32_t>(p[2]) << 24) / 2147483648.0f; break;
        default: samples[i] = static_cast<int32_t>(DoubleWord(p)) / 2147483648.0f; break;
        }
    }
    return samples;
}

struct TLoadedWave {
    TWaveFormat Format;
    std::shared_ptr<TPcmSound> Sound;
};

TLoadedWave ReadWave(const std::string& fileName)
{
    const std::vector<uint8_t> file = ReadAudioFile(fileName);
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        throw EInvalidWaveFile();
    size_t offset = 12;
    const TChunk fmt = FindChunk(file, offset, "fmt ");
    if (fmt.Size < 16)
        throw EInvalidWaveFile();
    const uint8_t* f = file.data() + fmt.Offset;
    TWaveFormat format;
    format.FormatTag = WavePlayerWord(f);
    format.Channels = WavePlayerWord(f + 2);
    format.SamplesPerSec = DoubleWord(f + 4);
    format.AvgBytesPerSec = DoubleWord(f + 8);
    format.BlockAlign = WavePlayerWord(f + 12);
    format.BitsPerSample = WavePlayerWord(f + 14);
    if (format.FormatTag != kPcm && format.FormatTag != kMsAdpcm)
        throw EInvalidWaveFile();
    offset = fmt.Offset + fmt.Size;
    // The search goes on from the format chunk, so a data chunk placed before it is not found.
    const TChunk data = FindChunk(file, offset, "data");

    TLoadedWave wave;
    wave.Sound = std::make_shared<TPcmSound>();
    if (format.FormatTag == kMsAdpcm) {
        // The decoder gets the whole format chunk, because its coefficients follow the 16 bytes
        // read above.
        const std::vector<int16_t> pcm = DecodeMsAdpcm(f, fmt.Size, file.data() + data.Offset, data.Size);
        // From here the format describes the decoded samples, not the file: 22050 Hz stereo
        // becomes a BlockAlign of 4 and 88200 bytes per second.
        format.FormatTag = kPcm;
        format.BitsPerSample = 16;
        format.BlockAlign = static_cast<uint16_t>(2 * format.Channels);
        format.AvgBytesPerSec = format.SamplesPerSec * format.BlockAlign;
        wave.Sound->Samples.resize(pcm.size());
        for (size_t i = 0; i < pcm.size(); ++i)
            wave.Sound->Samples[i] = pcm[i] / 32768.0f;
    } else {
        // What the mixer's voices can hold: 1 or 2 channels of 8 to 32-bit samples.
        const int bits = format.BitsPerSample;
        // The BlockAlign test also rules out a zero divisor for the frame count below.
        if (format.Channels < 1 || format.Channels > 2 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
            format.BlockAlign != format.Channels * bits / 8)
            throw EDirectSoundError("DSERR_BADFORMAT");
        wave.Sound->Samples = PcmToFloat(file.data() + data.Offset, data.Size / format.BlockAlign, format);
    }
    // Channels must be set before FrameCount, which divides by it.
    wave.Sound->Channels = format.Channels;
    if (wave.Sound->FrameCount() == 0)
        throw EDirectSoundError("DSERR_INVALIDPARAM");
    wave.Format = format;
    return wave;
}

}  // namespace

TWaveBuffer::~TWaveBuffer() { Release(); }

template <typename Action>
void TWaveBuffer::ForAddressed(int index, Action action)
{
    // An index of 4 or more matches no buffer, so the action does not run.
    for (int i = 0; i < BufferCount; ++i)
        if (index < 0 || index == i)
            action(i);
}

void TWaveBuffer::LoadFromFile(const std::string& fileName)
{
    // The old sound goes first, so a load that fails leaves the buffer empty with no file name.
    Release();
    // Read and decoded outside the lock, so that the sounds already playing go on.
    TLoadedWave wave = ReadWave(fileName);
    TAudioLock lock(FPlayer.Output());
    FPcmFormat = wave.Format;
    // SetTempo below scales this rate, so it must be set first.
    FBaseSampleRate = static_cast<int32_t>(FPcmFormat.SamplesPerSec);
    FBaseBytesPerSecond = static_cast<int32_t>(FPcmFormat.AvgBytesPerSec);
    // A new sound starts with no fade and from the first buffer.
    for (TBufferSettings& s : FSettings)
        s.Fade.Clear();
    FNextBufferIndex = 0;
    FBuffers[0] = std::make_unique<TMixerVoice>(wave.Sound);
    SetPan(0, 50);
    SetVolume(0, 100);
    SetTempo(0, 100);
    // Only the voices are copied. Entries 1 to 3 of FSettings keep their earlier values until Play
    // or a setter addresses them.
    for (int i = 1; i < BufferCount; ++i)
        FBuffers[i] = FBuffers[i - 1]->Duplicate();
    FLoadedFileName = fileName;
}

void TWaveBuffer::Release()
{
    TAudioLock lock(FPlayer.Output());
    for (auto& buffer : FBuffers)
        buffer.reset();
    FLoadedFileName.clear();
}

void TWaveBuffer::Play(int32_t volume, int32_t tempo, int32_t balance, bool loop)
{
    TAudioLock lock(FPlayer.Output());
    if (!FBuffers[0])
        return;
    // The buffers take turns whether or not they still sound, so a fifth play cuts off the first.
    const int i = FNextBufferIndex;
    // Cleared before SetVolume, which mixes the fade's level into the voice's volume.
    FSettings[i].Fade.Clear();
    SetVolume(i, volume);
    SetTempo(i, tempo);
    SetPan(i, balance);
    if (FBuffers[i]) {
        FBuffers[i]->Stop();
        // The voice's Play does not move the position, so without this a finished sound would stop
        // again at once.
        FBuffers[i]->Rewind();
        FBuffers[i]->Play(loop);
    }
    FNextBufferIndex = (i + 1) % BufferCount;
}

void TWaveBuffer::Stop()
{
    TAudioLock lock(FPlayer.Output());
    for (auto& buffer : FBuffers)
        if (buffer)
            buffer->Stop();
}

void TWaveBuffer::SetPan(int index, int32_t balance)
{
    TAudioLock lock(FPlayer.Output());
    ForAddressed(index, [&](int i) {
        // Balance 0 gives -3000, 50 gives 0 and 100 gives 3000, so a full pan lowers the opposite
        // side by 30 dB and does not silence it.
        FSettings[i].Pan = Clamp(balance, 0, 100);
        if (FBuffers[i])
            FBuffers[i]->SetPan(FSettings[i].Pan * 60 - 3000);
    });
}

void TWaveBuffer::SetVolume(int index, int32_t volume)
{
    TAudioLock lock(FPlayer.Output());
    ForAddressed(index, [&](int i) { FSettings[i].Volume = Clamp(volume, 0, 100); });
    // The setting reaches the voice only through UpdateFade, which combines it with the fade
    // level.
    UpdateFade();
}

void TWaveBuffer::SetTempo(int index, int32_t tempo)
{
    TAudioLock lock(FPlayer.Output());
    ForAddressed(index, [&](int i) {
        FSettings[i].Tempo = Clamp(tempo, 1, 10000);
        // 22050 Hz at 150 percent plays at 33075 Hz. The product is taken in 64 bits because 10000
        // times a rate above 214748 does not fit in 32, and the result is held to 100..100000 Hz.
        if (FBuffers[i])
            FBuffers[i]->SetFrequency(static_cast<int32_t>(
                Clamp<int64_t>(static_cast<int64_t>(FSettings[i].Tempo) * FBaseSampleRate / 100, 100, 100000)));
    });
}

void TWaveBuffer::StartFade(bool fadeIn, int32_t time)
{
    TAudioLock lock(FPlayer.Output());
    // A fade already running in the same direction is left alone instead of restarting. Buffer 0
    // answers for all four.
    if (fadeIn ? FSettings[0].Fade.FadingIn : FSettings[0].Fade.FadingOut)
        return;
    for (TBufferSettings& s : FSettings)
        s.Fade.Begin(fadeIn, time, FPlayer.Output().Now());
    // Applies the new fade now, without waiting for the next timer tick.
    UpdateFade();
}

void TWaveBuffer::FadeIn(int32_t time) { StartFade(true, time); }

void TWaveBuffer::FadeOut(int32_t time) { StartFade(false, time); }

void TWaveBuffer::UpdateFade()
{
    TAudioLock lock(FPlayer.Output());
    // One reading of the clock serves all four buffers, so fades begun together stay in step.
    const int64_t now = FPlayer.Output().Now();
    for (int i = 0; i < BufferCount; ++i) {
        if (!FBuffers[i])
            continue;
        FSettings[i].Fade.Advance(now);
        FBuffers[i]->SetVolume(FadedMillibels(FSettings[i].Volume, FSettings[i].Fade.Level));
    }
}

bool TWaveBuffer::IsPlaying() const
{
    TAudioLock lock(FPlayer.Output());
    for (const auto& buffer : FBuffers)
        if (buffer && buffer->IsPlaying())
            return true;
    return false;
}

// The fade of a buffer without a voice never advances, so it keeps nothing busy.
bool TWaveBuffer::IsBusy() const
{
    for (int i = 0; i < BufferCount; ++i)
        if (FBuffers[i] && (FBuffers[i]->IsPlaying() || FSettings[i].Fade.FadingIn || FSettings[i].Fade.FadingOut))
            return true;
    return false;
}

void TWaveBuffer::Mix(float* frames, int count)
{
    for (auto& buffer : FBuffers)
        if (buffer)
            buffer->Mix(frames, count);
}

TWavePlayer::TWavePlayer(TAudioOutput& output) : FAudioOutput(output)
{
    FMusic = std::make_unique<TWaveBuffer>(*this);
    TAudioLock lock(FAudioOutput);
    FNextFadeTime = FAudioOutput.Now() + FadeInterval;
    // Added last, because Tick and Mix use FMusic without a null test.
    FAudioOutput.AddClient(this);
}

TWavePlayer::~TWavePlayer()
{
    // Removed before the buffers go, so that no tick or mix reaches a destroyed one. Their
    // destructors still lock the output through this player, so they are destroyed here while it
    // is whole.
    FAudioOutput.RemoveClient(this);
    FMusic.reset();
    FChannelList.clear();
}

void TWavePlayer::SetChannelCount(int count)
{
    TAudioLock lock(FAudioOutput);
    count = std::max(count, 0);
    // Growing by resize alone would add null pointers, so real buffers are appended first and
    // resize only shrinks. References from Channels to a dropped channel become invalid.
    while (ChannelCount() < count)
        FChannelList.push_back(std::make_unique<TWaveBuffer>(*this));
    FChannelList.resize(count);
}

TWaveBuffer& TWavePlayer::Channels(int index)
{
    TOV_ASSERT(index >= 0 && index < ChannelCount());
    return *FChannelList[index];
}

void TWavePlayer::FadeTimer()
{
    FMusic->UpdateFade();
    for (auto& channel : FChannelList)
        channel->UpdateFade();
}

void TWavePlayer::Tick(int64_t now)
{
    if (now < FNextFadeTime)
        return;
    // Counted from now, not from the missed time: a tick due at 100 that comes at 130 sets the
    // next to 180. Nothing needs catching up, since UpdateFade works from the clock.
    FNextFadeTime = now + FadeInterval;
    FadeTimer();
}

void TWavePlayer::Mix(float* frames, int count)
{
    FMusic->Mix(frames, count);
    for (auto& channel : FChannelList)
        channel->Mix(frames, count);
}

// Without a voice playing or fading the fade timer changes nothing heard: a play sets its
// voice's volume itself.
bool TWavePlayer::IsBusy() const
{
    return FMusic->IsBusy() ||
           std::any_of(FChannelList.begin(), FChannelList.end(), [](const auto& channel) { return channel->IsBusy(); });
}
