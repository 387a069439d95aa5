#include "audio/WavePlayer.h"

#include <cstring>

#include "audio/AudioFile.h"
#include "audio/MsAdpcm.h"
#include "platform/Numbers.h"

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kMsAdpcm = 2;

uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
uint32_t DoubleWord(const uint8_t* bytes)
{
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
    const int bytes = format.BitsPerSample / 8;
    std::vector<float> samples(frames * format.Channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t* p = data + i * bytes;
        switch (bytes) {
        case 1: samples[i] = (p[0] - 128) / 128.0f; break;
        case 2: samples[i] = static_cast<int16_t>(Word(p)) / 32768.0f; break;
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
    format.FormatTag = Word(f);
    format.Channels = Word(f + 2);
    format.SamplesPerSec = DoubleWord(f + 4);
    format.AvgBytesPerSec = DoubleWord(f + 8);
    format.BlockAlign = Word(f + 12);
    format.BitsPerSample = Word(f + 14);
    if (format.FormatTag != kPcm && format.FormatTag != kMsAdpcm)
        throw EInvalidWaveFile();
    offset = fmt.Offset + fmt.Size;
    const TChunk data = FindChunk(file, offset, "data");

    TLoadedWave wave;
    wave.Sound = std::make_shared<TPcmSound>();
    if (format.FormatTag == kMsAdpcm) {
        const std::vector<int16_t> pcm = DecodeMsAdpcm(f, fmt.Size, file.data() + data.Offset, data.Size);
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
        if (format.Channels < 1 || format.Channels > 2 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
            format.BlockAlign != format.Channels * bits / 8)
            throw EDirectSoundError("DSERR_BADFORMAT");
        wave.Sound->Samples = PcmToFloat(file.data() + data.Offset, data.Size / format.BlockAlign, format);
    }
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
    for (int i = 0; i < BufferCount; ++i)
        if (index < 0 || index == i)
            action(i);
}

void TWaveBuffer::LoadFromFile(const std::string& fileName)
{
    Release();
    // Read and decoded outside the lock, so that the sounds already playing go on.
    TLoadedWave wave = ReadWave(fileName);
    TAudioLock lock(Player.Output());
    PcmFormat = wave.Format;
    BaseSampleRate = static_cast<int32_t>(PcmFormat.SamplesPerSec);
    BaseBytesPerSecond = static_cast<int32_t>(PcmFormat.AvgBytesPerSec);
    // A new sound starts with no fade and from the first buffer.
    for (TBufferSettings& s : Settings)
        s.Fade.Clear();
    NextBufferIndex = 0;
    Buffers[0] = std::make_unique<TMixerVoice>(wave.Sound);
    SetPan(0, 50);
    SetVolume(0, 100);
    SetTempo(0, 100);
    for (int i = 1; i < BufferCount; ++i)
        Buffers[i] = Buffers[i - 1]->Duplicate();
    LoadedFileName = fileName;
}

void TWaveBuffer::Release()
{
    TAudioLock lock(Player.Output());
    for (auto& buffer : Buffers)
        buffer.reset();
    LoadedFileName.clear();
}

void TWaveBuffer::Play(int32_t volume, int32_t tempo, int32_t balance, bool loop)
{
    TAudioLock lock(Player.Output());
    if (!Buffers[0])
        return;
    const int i = NextBufferIndex;
    Settings[i].Fade.Clear();
    SetVolume(i, volume);
    SetTempo(i, tempo);
    SetPan(i, balance);
    if (Buffers[i]) {
        Buffers[i]->Stop();
        Buffers[i]->Rewind();
        Buffers[i]->Play(loop);
    }
    NextBufferIndex = (i + 1) % BufferCount;
}

void TWaveBuffer::Stop()
{
    TAudioLock lock(Player.Output());
    for (auto& buffer : Buffers)
        if (buffer)
            buffer->Stop();
}

void TWaveBuffer::SetPan(int index, int32_t balance)
{
    TAudioLock lock(Player.Output());
    ForAddressed(index, [&](int i) {
        Settings[i].Pan = Clamp(balance, 0, 100);
        if (Buffers[i])
            Buffers[i]->SetPan(Settings[i].Pan * 60 - 3000);
    });
}

void TWaveBuffer::SetVolume(int index, int32_t volume)
{
    TAudioLock lock(Player.Output());
    ForAddressed(index, [&](int i) { Settings[i].Volume = Clamp(volume, 0, 100); });
    UpdateFade();
}

void TWaveBuffer::SetTempo(int index, int32_t tempo)
{
    TAudioLock lock(Player.Output());
    ForAddressed(index, [&](int i) {
        Settings[i].Tempo = Clamp(tempo, 1, 10000);
        if (Buffers[i])
            Buffers[i]->SetFrequency(static_cast<int32_t>(
                Clamp<int64_t>(static_cast<int64_t>(Settings[i].Tempo) * BaseSampleRate / 100, 100, 100000)));
    });
}

void TWaveBuffer::StartFade(bool fadeIn, int32_t time)
{
    TAudioLock lock(Player.Output());
    if (fadeIn ? Settings[0].Fade.FadingIn : Settings[0].Fade.FadingOut)
        return;
    for (TBufferSettings& s : Settings)
        s.Fade.Begin(fadeIn, time, Player.Output().Now());
    UpdateFade();
}

void TWaveBuffer::FadeIn(int32_t time) { StartFade(true, time); }

void TWaveBuffer::FadeOut(int32_t time) { StartFade(false, time); }

void TWaveBuffer::UpdateFade()
{
    TAudioLock lock(Player.Output());
    const int64_t now = Player.Output().Now();
    for (int i = 0; i < BufferCount; ++i) {
        if (!Buffers[i])
            continue;
        Settings[i].Fade.Advance(now);
        Buffers[i]->SetVolume(FadedMillibels(Settings[i].Volume, Settings[i].Fade.Level));
    }
}

bool TWaveBuffer::IsPlaying() const
{
    TAudioLock lock(Player.Output());
    for (const auto& buffer : Buffers)
        if (buffer && buffer->IsPlaying())
            return true;
    return false;
}

void TWaveBuffer::Mix(float* frames, int count)
{
    for (auto& buffer : Buffers)
        if (buffer)
            buffer->Mix(frames, count);
}

TWavePlayer::TWavePlayer(TAudioOutput& output) : AudioOutput(output)
{
    Music = std::make_unique<TWaveBuffer>(*this);
    TAudioLock lock(AudioOutput);
    NextFadeTime = AudioOutput.Now() + FadeInterval;
    AudioOutput.AddClient(this);
}

TWavePlayer::~TWavePlayer()
{
    AudioOutput.RemoveClient(this);
    Music.reset();
    ChannelList.clear();
}

void TWavePlayer::SetChannelCount(int count)
{
    TAudioLock lock(AudioOutput);
    count = std::max(count, 0);
    while (ChannelCount() < count)
        ChannelList.push_back(std::make_unique<TWaveBuffer>(*this));
    ChannelList.resize(count);
}

TWaveBuffer& TWavePlayer::Channels(int index)
{
    TOV_ASSERT(index >= 0 && index < ChannelCount());
    return *ChannelList[index];
}

void TWavePlayer::FadeTimer()
{
    Music->UpdateFade();
    for (auto& channel : ChannelList)
        channel->UpdateFade();
}

void TWavePlayer::Tick(int64_t now)
{
    if (now < NextFadeTime)
        return;
    NextFadeTime = now + FadeInterval;
    FadeTimer();
}

void TWavePlayer::Mix(float* frames, int count)
{
    Music->Mix(frames, count);
    for (auto& channel : ChannelList)
        channel->Mix(frames, count);
}
