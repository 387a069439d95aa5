/*
 * Decodes an MP3 held in memory and mixes it into the shared output, looping at its end.
 * TMP3Player is the output's client: the render thread calls Tick, which moves the fade, and Mix,
 * which passes to the current TMP3Stream. The stream pulls decoded frames on demand and resamples
 * them by stepping a fixed-point position. Callers change the stream, volume, balance and tempo
 * under the output's lock, which the render thread also holds.
 */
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
    explicit TMP3Stream(std::vector<uint8_t> bytes) : FBytes(std::move(bytes))
    {
        int error = MPG123_OK;
        FHandle = mpg123_new(nullptr, &error);
        if (!FHandle)
            throw EDirectShowError("CANNOT_LOAD_SOURCE_FILTER");
        mpg123_param(FHandle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // All default formats are cleared, then float output is allowed at each supported rate, so
        // the decoder keeps the file's own rate and resampling is left to Mix.
        mpg123_format_none(FHandle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(FHandle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_replace_reader_handle(FHandle, &TMP3Stream::Read, &TMP3Stream::Seek, nullptr) != MPG123_OK ||
            mpg123_open_handle(FHandle, this) != MPG123_OK ||
            mpg123_getformat(FHandle, &rate, &channels, &encoding) != MPG123_OK) {
            // A constructor that throws does not run its destructor, so the handle must be
            // released here.
            mpg123_delete(FHandle);
            throw EDirectShowError("UNSUPPORTED_STREAM");
        }
        SetSourceFormat(rate, channels);
    }

    ~TMP3Stream()
    {
        mpg123_close(FHandle);
        mpg123_delete(FHandle);
    }

    TMP3Stream(const TMP3Stream&) = delete;
    TMP3Stream& operator=(const TMP3Stream&) = delete;

    void SetRate(double rate)
    {
        FRate = rate;
        UpdateStep();
    }
    void SetVolume(int32_t millibels)
    {
        FVolumeMb = millibels;
        FGain = StereoGains(FVolumeMb, FBalanceMb);
    }
    void SetBalance(int32_t millibels)
    {
        FBalanceMb = millibels;
        FGain = StereoGains(FVolumeMb, FBalanceMb);
    }

    void Mix(float* frames, int count)
    {
        for (int i = 0; i < count; ++i) {
            size_t index = static_cast<size_t>(FPosition >> 32);
            // Interpolation needs the frame after the current one as well. If decoding ends, the
            // rest of the buffer is left as the other clients mixed it.
            while (index + 1 >= FDecoded.size() / 2) {
                if (!DecodeMore())
                    return;
            }
            // The low 32 bits are the fraction between two frames: halfway between samples 0.2 and
            // 0.6 it is 0.5 and gives 0.4.
            const float fraction = static_cast<float>(FPosition & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
            const float* a = &FDecoded[2 * index];
            frames[2 * i] += (a[0] + (a[2] - a[0]) * fraction) * FGain.Left;
            frames[2 * i + 1] += (a[1] + (a[3] - a[1]) * fraction) * FGain.Right;
            FPosition += FStep;
        }
        // Frames already passed are dropped now and then. A fast rate can step past the
        // decoded frames: the next call decodes up to the position.
        const size_t passed = std::min(static_cast<size_t>(FPosition >> 32), FDecoded.size() / 2);
        // Dropping frames in blocks of at least 8192 avoids shifting the buffer on every call.
        // Only whole frames are subtracted from the position, so its fraction survives.
        if (passed >= 8192) {
            FDecoded.erase(FDecoded.begin(), FDecoded.begin() + static_cast<std::ptrdiff_t>(2 * passed));
            FPosition -= static_cast<uint64_t>(passed) << 32;
        }
    }

private:
    static mpg123_ssize_t Read(void* self, void* buffer, size_t count)
    {
        auto* stream = static_cast<TMP3Stream*>(self);
        // At the end of the bytes this gives 0, which the decoder takes as end of file.
        const size_t n = std::min(count, stream->FBytes.size() - stream->FOffset);
        std::copy_n(stream->FBytes.data() + stream->FOffset, n, static_cast<uint8_t*>(buffer));
        stream->FOffset += n;
        return static_cast<mpg123_ssize_t>(n);
    }

    static off_t Seek(void* self, off_t offset, int whence)
    {
        auto* stream = static_cast<TMP3Stream*>(self);
        const off_t base = whence == SEEK_SET ? 0
                           : whence == SEEK_CUR ? static_cast<off_t>(stream->FOffset)
                                                : static_cast<off_t>(stream->FBytes.size());
        const off_t target = base + offset;
        if (target < 0 || target > static_cast<off_t>(stream->FBytes.size()))
            return -1;
        stream->FOffset = static_cast<size_t>(target);
        return target;
    }

    void SetSourceFormat(long rate, int channels)
    {
        FSourceRate = rate;
        FSourceChannels = channels;
        UpdateStep();
    }

    void UpdateStep()
    {
        // Source frames per output frame, scaled by 2^32: a 22050 Hz file at rate 1.0 steps by
        // 0.5, or 2147483648.
        FStep = static_cast<uint64_t>(static_cast<double>(FSourceRate) * FRate / TAudioOutput::SampleRate * 4294967296.0);
    }

    // Appends decoded frames; at the end of the file starts again from its beginning. False
    // when nothing more can be decoded.
    bool DecodeMore()
    {
        float chunk[4608];
        // The second attempt exists for the loop: the first may meet the end and rewind, the
        // second then reads from the start.
        for (int attempt = 0; attempt < 2; ++attempt) {
            size_t done = 0;
            const int result = mpg123_read(FHandle, chunk, sizeof chunk, &done);
            if (result == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(FHandle, &rate, &channels, &encoding);
                SetSourceFormat(rate, channels);
            }
            const size_t samples = done / sizeof(float);
            for (size_t i = 0; i + FSourceChannels <= samples; i += FSourceChannels) {
                FDecoded.push_back(chunk[i]);
                FDecoded.push_back(chunk[FSourceChannels == 2 ? i + 1 : i]);
            }
            // A format change may come without samples; true then makes Mix ask again.
            if (samples > 0 || result == MPG123_NEW_FORMAT) {
                FDecodedSinceStart = FDecodedSinceStart || samples > 0;
                return true;
            }
            // Rewinding requires samples since the last start. Otherwise a file that yields none
            // would keep Mix looping forever while it holds the lock.
            if (result != MPG123_DONE || !FDecodedSinceStart || mpg123_seek(FHandle, 0, SEEK_SET) < 0)
                return false;
            FDecodedSinceStart = false;
        }
        return false;
    }

    std::vector<uint8_t> FBytes;
    size_t FOffset = 0;
    mpg123_handle* FHandle = nullptr;
    long FSourceRate = 44100;
    int FSourceChannels = 2;
    double FRate = 1.0;
    uint64_t FStep = 0;
    uint64_t FPosition = 0;         // frames of Decoded, 32.32 fixed point
    std::vector<float> FDecoded;    // stereo frames
    bool FDecodedSinceStart = false;
    int32_t FVolumeMb = 0;
    int32_t FBalanceMb = 0;
    TStereoGain FGain{1.0f, 1.0f};
};

TMP3Player::TMP3Player(TAudioOutput& output) : FOutput(output)
{
    TAudioLock lock(FOutput);
    FNextFadeTime = FOutput.Now() + FadeInterval;
    FOutput.AddClient(this);
}

TMP3Player::~TMP3Player()
{
    // Once this returns, the render thread can no longer call Tick or Mix on this object.
    FOutput.RemoveClient(this);
    Stop();
}

void TMP3Player::Play(const std::string& fileName)
{
    Stop();
    // The file is read and its first frame found outside the lock.
    auto stream = std::make_unique<TMP3Stream>(ReadAudioFile(fileName));
    TAudioLock lock(FOutput);
    FStream = std::move(stream);
    FPlaying = true;
}

void TMP3Player::Stop()
{
    // Declared outside the locked block so that the stream is destroyed after the lock is released
    // and does not hold up rendering.
    std::unique_ptr<TMP3Stream> old;
    {
        TAudioLock lock(FOutput);
        old = std::move(FStream);
        FPlaying = false;
    }
}

void TMP3Player::StartFade(bool fadeIn, int32_t time)
{
    TAudioLock lock(FOutput);
    // A repeated request in the same direction lets the running fade continue; one in the opposite
    // direction replaces it, starting from that fade's own first level.
    if (fadeIn ? FFade.FadingIn : FFade.FadingOut)
        return;
    FFade.Begin(fadeIn, time, FOutput.Now());
    UpdateVolume();
}

void TMP3Player::FadeIn(int32_t time) { StartFade(true, time); }

void TMP3Player::FadeOut(int32_t time) { StartFade(false, time); }

void TMP3Player::UpdateVolume()
{
    // StartFade, SetVolume and Tick arrive here with the lock already held, so the output's lock
    // has to be recursive.
    TAudioLock lock(FOutput);
    FFade.Advance(FOutput.Now());
    if (FStream)
        FStream->SetVolume(FadedMillibels(FVolumeValue, FFade.Level));
}

void TMP3Player::SetVolume(int32_t volume)
{
    TAudioLock lock(FOutput);
    FVolumeValue = Clamp(volume, 0, 100);
    UpdateVolume();
}

void TMP3Player::SetBalance(int32_t balance)
{
    TAudioLock lock(FOutput);
    FBalanceValue = Clamp(balance, 0, 100);
    // Maps 0..100 to -3000..3000 hundredths of a decibel, with 50 giving 0 for the centre.
    if (FStream)
        FStream->SetBalance(FBalanceValue * 60 - 3000);
}

void TMP3Player::SetTempo(int32_t tempo)
{
    TAudioLock lock(FOutput);
    // Tempo is a percentage, so 100 plays at the normal rate. The lower bound of 1 keeps the rate
    // above zero, so the position still advances.
    FTempoValue = Clamp(tempo, 1, 10000);
    if (FStream)
        FStream->SetRate(FTempoValue / 100.0);
}

void TMP3Player::Tick(int64_t now)
{
    if (now < FNextFadeTime)
        return;
    FNextFadeTime = now + FadeInterval;
    UpdateVolume();
}

void TMP3Player::Mix(float* frames, int count)
{
    if (FStream)
        FStream->Mix(frames, count);
}

// A fade counts as busy even without a stream: the output's clock stands still when no client is
// busy, and the fade would then never finish.
bool TMP3Player::IsBusy() const { return FStream || FFade.FadingIn || FFade.FadingOut; }
