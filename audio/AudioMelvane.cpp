/*
 * Plays music and short sounds through up to three players that share one audio output. PlayMusic
 * picks a player from the file's first bytes or its extension, and that player must already exist:
 * the constructor makes the MP3 player, while InitMidi and InitWave make the others. Sounds go to
 * the wave player's channels, which double as a cache keyed by absolute path. Operations that can
 * fail run inside Guarded, so callers see a bool instead of an exception.
 */
#include "audio/AudioMelvane.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/InputFile.h"

namespace {

std::string FullPath(const std::string& fileName)
{
    // Sound channels are matched by this text. The path is made absolute but links are not
    // resolved, so a file reached through a symbolic link counts as a different sound.
    return std::filesystem::absolute(std::filesystem::path(fileName)).string();
}

std::string LowerExtension(const std::string& fileName)
{
    std::string extension = std::filesystem::path(fileName).extension().string();
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which the bytes of accented names can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string FirstFourBytes(const std::string& fileName)
{
    std::optional<TInputFile> file = TInputFile::Open(fileName);
    std::string head(4, '\0');
    // A file shorter than four bytes is treated like one that does not open; PlayMusic turns the
    // throw into false.
    if (!file || file->Read(head.data(), head.size()) != head.size())
        throw Exception("Impossible de lire le fichier « " + fileName + " ».");
    return head;
}

}  // namespace

TAudioMelvane::TAudioMelvane(std::string soundFont) : FSoundFont(std::move(soundFont))
{
    try {
        FMP3 = std::make_unique<TMP3Player>(OpenOutput());
    } catch (const std::exception&) {
        // No sound device: the engine goes on without MP3 playback.
    }
}

TAudioMelvane::~TAudioMelvane()
{
    // The players go before the device because they hold a reference to it: the MP3 player's
    // destructor still takes the output's lock to remove itself.
    FMP3.reset();
    FMidi.reset();
    FWave.reset();
    FDevice.reset();
}

TAudioOutput& TAudioMelvane::OpenOutput()
{
    if (!FDevice) {
        // After one failure later calls throw at once, so InitMidi and InitWave answer false
        // without trying the device again.
        if (FDeviceFailed)
            throw Exception(SoundOffMessage);
        try {
            FDevice = OpenAudioOutput();
        } catch (const std::exception&) {
            FDeviceFailed = true;
            SaySoundOff();
            throw;
        }
    }
    return *FDevice;
}

template <typename Action>
bool TAudioMelvane::Guarded(Action action)
{
    // A throw ends the action where it stands and earlier steps are not undone: if the first
    // player throws in SetVolume, the following ones keep their old volume.
    try {
        return action();
    } catch (const std::exception&) {
        return false;
    }
}

// The players have unrelated types, so the action must be a generic lambda that compiles for all
// three.
template <typename Action>
void TAudioMelvane::ForEachMusicPlayer(Action action)
{
    if (FMP3)
        action(*FMP3);
    if (FWave)
        action(FWave->MusicBuffer());
    if (FMidi)
        action(*FMidi);
}

bool TAudioMelvane::InitMidi()
{
    return Guarded([&] {
        if (!FMidi) {
            // The output is opened in its own statement because the evaluation order of function
            // arguments is unspecified; without a device this throws before the MIDI synthesiser
            // is opened.
            TAudioOutput& output = OpenOutput();
            FMidi = std::make_unique<TMidiPlayer>(output, OpenFluidMidiOutput(FSoundFont));
        }
        return true;
    });
}

bool TAudioMelvane::InitWave()
{
    return Guarded([&] {
        if (!FWave)
            FWave = std::make_unique<TWavePlayer>(OpenOutput());
        FWave->SetChannelCount(SoundChannelCount);
        return true;
    });
}

bool TAudioMelvane::FreeMidi()
{
    return Guarded([&] {
        FMidi.reset();
        return true;
    });
}

bool TAudioMelvane::FreeWave()
{
    return Guarded([&] {
        FWave.reset();
        return true;
    });
}

bool TAudioMelvane::PlayMusic(const std::string& fileName)
{
    return Guarded([&] {
        // The old music stops before the new file is examined, so a missing or unknown file leaves
        // silence and not the previous piece.
        StopMusic();
        const std::string path = FullPath(fileName);
        const std::string head = FirstFourBytes(path);
        if (head == "MThd" && FMidi) {
            FMidi->Open(path);
            FMidi->Play();
            // A file that loaded as an empty song plays nothing.
            return FMidi->EventCount() > 0;
        }
        if (head == "RIFF" && FWave) {
            FWave->MusicBuffer().LoadFromFile(path);
            FWave->MusicBuffer().Play(100, 100, 50, true);
            return true;
        }
        // MP3 files have no single fixed signature, as they may begin with a tag or directly with
        // a frame, so the extension decides. A MIDI or RIFF file whose player is absent also
        // reaches this test.
        if (LowerExtension(path) == ".mp3" && FMP3) {
            FMP3->Play(path);
            return true;
        }
        return false;
    });
}

bool TAudioMelvane::StopMusic()
{
    return Guarded([&] {
        if (FMP3)
            FMP3->Stop();
        if (FWave)
            FWave->MusicBuffer().Stop();
        if (FMidi)
            FMidi->Stop();
        return true;
    });
}

bool TAudioMelvane::FadeIn(int32_t time)
{
    return Guarded([&] {
        ForEachMusicPlayer([&](auto& player) { player.FadeIn(time); });
        return true;
    });
}

bool TAudioMelvane::FadeOut(int32_t time)
{
    return Guarded([&] {
        ForEachMusicPlayer([&](auto& player) { player.FadeOut(time); });
        return true;
    });
}

bool TAudioMelvane::SetVolume(int32_t volume)
{
    return Guarded([&] {
        if (FMP3)
            FMP3->SetVolume(volume);
        if (FWave)
            FWave->MusicBuffer().SetVolume(-1, volume);
        if (FMidi)
            FMidi->SetVolume(volume);
        return true;
    });
}

bool TAudioMelvane::SetTempo(int32_t tempo)
{
    return Guarded([&] {
        if (FMP3)
            FMP3->SetTempo(tempo);
        if (FWave)
            FWave->MusicBuffer().SetTempo(-1, tempo);
        if (FMidi)
            FMidi->SetTempo(tempo);
        return true;
    });
}

bool TAudioMelvane::SetBalance(int32_t balance)
{
    return Guarded([&] {
        if (FMP3)
            FMP3->SetBalance(balance);
        if (FWave)
            FWave->MusicBuffer().SetPan(-1, balance);
        if (FMidi)
            FMidi->SetBalance(balance);
        return true;
    });
}

int TAudioMelvane::FindSoundChannel(const std::string& fileName)
{
    if (!FWave)
        return -1;
    for (int i = 0; i < SoundChannelCount && i < FWave->ChannelCount(); ++i)
        if (FWave->Channels(i).FileName() == fileName)
            return i;
    return -1;
}

int TAudioMelvane::GetFreeSoundChannel()
{
    if (!FWave || FWave->ChannelCount() < SoundChannelCount)
        return -1;
    // A silent channel is preferred, lowest number first. When all are playing, the one after the
    // last handed out is taken over: after 15 comes (15 + 1) % 16 = 0.
    for (int i = 0; i < SoundChannelCount; ++i)
        if (!FWave->Channels(i).IsPlaying()) {
            FLastSoundChannel = i;
            return i;
        }
    FLastSoundChannel = (FLastSoundChannel + 1) % SoundChannelCount;
    return FLastSoundChannel;
}

bool TAudioMelvane::PlaySound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance)
{
    return Guarded([&] {
        const std::string path = FullPath(fileName);
        // A sound already loaded is played again on its own channel without reading the file, even
        // if other channels are free. A new one replaces whatever its channel held.
        int channel = FindSoundChannel(path);
        if (channel < 0) {
            channel = GetFreeSoundChannel();
            if (channel < 0)
                return false;
            FWave->Channels(channel).LoadFromFile(path);
        }
        FWave->Channels(channel).Play(volume, tempo, balance, false);
        return true;
    });
}

bool TAudioMelvane::StopSounds()
{
    return Guarded([&] {
        if (!FWave)
            return true;
        for (int i = 0; i < FWave->ChannelCount(); ++i)
            FWave->Channels(i).Stop();
        return true;
    });
}
