#include "audio/MP3Player.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <mpg123.h>

#include "audio/AudioFile.h"
#include "audio/MixerVoice.h"
#include "platform/Numbers.h"

// One decoded file: the decoder reads the file's bytes from memory, the output reads frames
// at the source rate times the playback rate, interpolated.
class TMP3Stream {
public:
    explicit TMP3Stream(std::vector<uint8_t> bytes) : Bytes(std::move(bytes))
    {
        int error = MPG123_OK;
        Handle = mpg123_new(nullptr, &error);
        if (!Handle)
            throw EDirectShowError("CANNOT_LOAD_SOURCE_FILTER");
        mpg123_param(Handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        mpg123_format_none(Handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(Handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_replace_reader_handle(Handle, &TMP3Stream::Read, &TMP3Stream::Seek, nullptr) != MPG123_OK ||
            mpg123_open_handle(Handle, this) != MPG123_OK ||
            mpg123_getformat(Handle, &rate, &channels, &encoding) != MPG123_OK) {
            mpg123_delete(Handle);
            throw EDirectShowError("UNSUPPORTED_STREAM");
        }
        SetSourceFormat(rate, channels);
    }

    ~TMP3Stream()
    {
        mpg123_close(Handle);
        mpg123_delete(Handle);
    }

    TMP3Stream(const TMP3Stream&) = delete;
    TMP3Stream& operator=(const TMP3Stream&) = delete;

    void SetRate(double rate)
    {
        Rate = rate;
        UpdateStep();
    }
    void SetVolume(int32_t millibels)
    {
        VolumeMb = millibels;
        Gain = StereoGains(VolumeMb, BalanceMb);
    }
    void SetBalance(int32_t millibels)
    {
        BalanceMb = millibels;
        Gain = StereoGains(VolumeMb, BalanceMb);
    }

    void Mix(float* frames, int count)
    {
        for (int i = 0; i < count; ++i) {
            size_t index = static_cast<size_t>(Position >> 32);
            while (index + 1 >= Decoded.size() / 2) {
                if (!DecodeMore())
                    return;
            }
            const float fraction = static_cast<float>(Position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
            const float* a = &Decoded[2 * index];
            frames[2 * i] += (a[0] + (a[2] - a[0]) * fraction) * Gain.Left;
            frames[2 * i + 1] += (a[1] + (a[3] - a[1]) * fraction) * Gain.Right;
            Position += Step;
        }
        // Frames already passed are dropped now and then. A fast rate can step past the
        // decoded frames: the next call decodes up to the position.
        const size_t passed = std::min(static_cast<size_t>(Position >> 32), Decoded.size() / 2);
        if (passed >= 8192) {
            Decoded.erase(Decoded.begin(), Decoded.begin() + static_cast<std::ptrdiff_t>(2 * passed));
            Position -= static_cast<uint64_t>(passed) << 32;
        }
    }

private:
    static mpg123_ssize_t Read(void* self, void* buffer, size_t count)
    {
        auto* stream = static_cast<TMP3Stream*>(self);
        const size_t n = std::min(count, stream->Bytes.size() - stream->Offset);
        std::copy_n(stream->Bytes.data() + stream->Offset, n, static_cast<uint8_t*>(buffer));
        stream->Offset += n;
        return static_cast<mpg123_ssize_t>(n);
    }

    static off_t Seek(void* self, off_t offset, int whence)
    {
        auto* stream = static_cast<TMP3Stream*>(self);
        const off_t base = whence == SEEK_SET ? 0
                           : whence == SEEK_CUR ? static_cast<off_t>(stream->Offset)
                                                : static_cast<off_t>(stream->Bytes.size());
        const off_t target = base + offset;
        if (target < 0 || target > static_cast<off_t>(stream->Bytes.size()))
            return -1;
        stream->Offset = static_cast<size_t>(target);
        return target;
    }

    void SetSourceFormat(long rate, int channels)
    {
        SourceRate = rate;
        SourceChannels = channels;
        UpdateStep();
    }

    void UpdateStep()
    {
        Step = static_cast<uint64_t>(static_cast<double>(SourceRate) * Rate / TAudioOutput::SampleRate * 4294967296.0);
    }

    // Appends decoded frames; at the end of the file starts again from its beginning. False
    // when nothing more can be decoded.
    bool DecodeMore()
    {
        float chunk[4608];
        for (int attempt = 0; attempt < 2; ++attempt) {
            size_t done = 0;
            const int result = mpg123_read(Handle, chunk, sizeof chunk, &done);
            if (result == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(Handle, &rate, &channels, &encoding);
                SetSourceFormat(rate, channels);
            }
            const size_t samples = done / sizeof(float);
            for (size_t i = 0; i + SourceChannels <= samples; i += SourceChannels) {
                Decoded.push_back(chunk[i]);
                Decoded.push_back(chunk[SourceChannels == 2 ? i + 1 : i]);
            }
            if (samples > 0 || result == MPG123_NEW_FORMAT) {
                DecodedSinceStart = DecodedSinceStart || samples > 0;
                return true;
            }
            if (result != MPG123_DONE || !DecodedSinceStart || mpg123_seek(Handle, 0, SEEK_SET) < 0)
                return false;
            DecodedSinceStart = false;
        }
        return false;
    }

    std::vector<uint8_t> Bytes;
    size_t Offset = 0;
    mpg123_handle* Handle = nullptr;
    long SourceRate = 44100;
    int SourceChannels = 2;
    double Rate = 1.0;
    uint64_t Step = 0;
    uint64_t Position = 0;         // frames of Decoded, 32.32 fixed point
    std::vector<float> Decoded;    // stereo frames
    bool DecodedSinceStart = false;
    int32_t VolumeMb = 0;
    int32_t BalanceMb = 0;
    TStereoGain Gain{1.0f, 1.0f};
};

TMP3Player::TMP3Player(TAudioOutput& output) : Output(output)
{
    TAudioLock lock(Output);
    NextFadeTime = Output.Now() + FadeInterval;
    Output.AddClient(this);
}

TMP3Player::~TMP3Player()
{
    Output.RemoveClient(this);
    Stop();
}

void TMP3Player::Play(const std::string& fileName)
{
    Stop();
    // The file is read and its first frame found outside the lock.
    auto stream = std::make_unique<TMP3Stream>(ReadAudioFile(fileName));
    TAudioLock lock(Output);
    Stream = std::move(stream);
    Playing = true;
}

void TMP3Player::Stop()
{
    std::unique_ptr<TMP3Stream> old;
    {
        TAudioLock lock(Output);
        old = std::move(Stream);
        Playing = false;
    }
}

void TMP3Player::StartFade(bool fadeIn, int32_t time)
{
    TAudioLock lock(Output);
    if (fadeIn ? Fade.FadingIn : Fade.FadingOut)
        return;
    Fade.Begin(fadeIn, time, Output.Now());
    UpdateVolume();
}

void TMP3Player::FadeIn(int32_t time) { StartFade(true, time); }

void TMP3Player::FadeOut(int32_t time) { StartFade(false, time); }

void TMP3Player::UpdateVolume()
{
    TAudioLock lock(Output);
    Fade.Advance(Output.Now());
    if (Stream)
        Stream->SetVolume(FadedMillibels(VolumeValue, Fade.Level));
}

void TMP3Player::SetVolume(int32_t volume)
{
    TAudioLock lock(Output);
    VolumeValue = Clamp(volume, 0, 100);
    UpdateVolume();
}

void TMP3Player::SetBalance(int32_t balance)
{
    TAudioLock lock(Output);
    BalanceValue = Clamp(balance, 0, 100);
    if (Stream)
        Stream->SetBalance(BalanceValue * 60 - 3000);
}

void TMP3Player::SetTempo(int32_t tempo)
{
    TAudioLock lock(Output);
    TempoValue = Clamp(tempo, 1, 10000);
    if (Stream)
        Stream->SetRate(TempoValue / 100.0);
}

void TMP3Player::Tick(int64_t now)
{
    if (now < NextFadeTime)
        return;
    NextFadeTime = now + FadeInterval;
    UpdateVolume();
}

void TMP3Player::Mix(float* frames, int count)
{
    if (Stream)
        Stream->Mix(frames, count);
}
