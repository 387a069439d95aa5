#include "audio/AudioMelvane.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

std::string FullPath(const std::string& fileName)
{
    return std::filesystem::absolute(std::filesystem::path(fileName)).string();
}

std::string LowerExtension(const std::string& fileName)
{
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string FirstFourBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::string head(4, '\0');
    if (!in.read(head.data(), 4))
        throw Exception("Impossible de lire le fichier « " + fileName + " ».");
    return head;
}

}  // namespace

TAudioMelvane::TAudioMelvane(std::string soundFont) : SoundFont(std::move(soundFont))
{
    try {
        MP3 = std::make_unique<TMP3Player>(OpenOutput());
    } catch (const std::exception&) {
        // No sound device: the engine goes on without MP3 playback.
    }
}

TAudioMelvane::~TAudioMelvane()
{
    MP3.reset();
    Midi.reset();
    Wave.reset();
    Device.reset();
}

TAudioOutput& TAudioMelvane::OpenOutput()
{
    if (!Device)
        Device = OpenAudioOutput();
    return *Device;
}

template <typename Action>
bool TAudioMelvane::Guarded(Action action)
{
    try {
        return action();
    } catch (const std::exception&) {
        return false;
    }
}

template <typename Action>
void TAudioMelvane::ForEachMusicPlayer(Action action)
{
    if (MP3)
        action(*MP3);
    if (Wave)
        action(Wave->MusicBuffer());
    if (Midi)
        action(*Midi);
}

bool TAudioMelvane::InitMidi()
{
    return Guarded([&] {
        if (!Midi) {
            TAudioOutput& output = OpenOutput();
            Midi = std::make_unique<TMidiPlayer>(output, OpenFluidMidiOutput(SoundFont));
        }
        return true;
    });
}

bool TAudioMelvane::InitWave()
{
    return Guarded([&] {
        if (!Wave)
            Wave = std::make_unique<TWavePlayer>(OpenOutput());
        Wave->SetChannelCount(SoundChannelCount);
        return true;
    });
}

bool TAudioMelvane::FreeMidi()
{
    return Guarded([&] {
        Midi.reset();
        return true;
    });
}

bool TAudioMelvane::FreeWave()
{
    return Guarded([&] {
        Wave.reset();
        return true;
    });
}

bool TAudioMelvane::PlayMusic(const std::string& fileName)
{
    return Guarded([&] {
        StopMusic();
        const std::string path = FullPath(fileName);
        const std::string head = FirstFourBytes(path);
        if (head == "MThd" && Midi) {
            Midi->Open(path);
            Midi->Play();
            // A file that loaded as an empty song plays nothing.
            return Midi->EventCount() > 0;
        }
        if (head == "RIFF" && Wave) {
            Wave->MusicBuffer().LoadFromFile(path);
            Wave->MusicBuffer().Play(100, 100, 50, true);
            return true;
        }
        if (LowerExtension(path) == ".mp3" && MP3) {
            MP3->Play(path);
            return true;
        }
        return false;
    });
}

bool TAudioMelvane::StopMusic()
{
    return Guarded([&] {
        if (MP3)
            MP3->Stop();
        if (Wave)
            Wave->MusicBuffer().Stop();
        if (Midi)
            Midi->Stop();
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
        if (MP3)
            MP3->SetVolume(volume);
        if (Wave)
            Wave->MusicBuffer().SetVolume(-1, volume);
        if (Midi)
            Midi->SetVolume(volume);
        return true;
    });
}

bool TAudioMelvane::SetTempo(int32_t tempo)
{
    return Guarded([&] {
        if (MP3)
            MP3->SetTempo(tempo);
        if (Wave)
            Wave->MusicBuffer().SetTempo(-1, tempo);
        if (Midi)
            Midi->SetTempo(tempo);
        return true;
    });
}

bool TAudioMelvane::SetBalance(int32_t balance)
{
    return Guarded([&] {
        if (MP3)
            MP3->SetBalance(balance);
        if (Wave)
            Wave->MusicBuffer().SetPan(-1, balance);
        if (Midi)
            Midi->SetBalance(balance);
        return true;
    });
}

int TAudioMelvane::FindSoundChannel(const std::string& fileName)
{
    if (!Wave)
        return -1;
    for (int i = 0; i < SoundChannelCount && i < Wave->ChannelCount(); ++i)
        if (Wave->Channels(i).FileName() == fileName)
            return i;
    return -1;
}

int TAudioMelvane::GetFreeSoundChannel()
{
    if (!Wave || Wave->ChannelCount() < SoundChannelCount)
        return -1;
    for (int i = 0; i < SoundChannelCount; ++i)
        if (!Wave->Channels(i).IsPlaying()) {
            LastSoundChannel = i;
            return i;
        }
    LastSoundChannel = (LastSoundChannel + 1) % SoundChannelCount;
    return LastSoundChannel;
}

bool TAudioMelvane::PlaySound(const std::string& fileName, int32_t volume, int32_t tempo, int32_t balance)
{
    return Guarded([&] {
        const std::string path = FullPath(fileName);
        int channel = FindSoundChannel(path);
        if (channel < 0) {
            channel = GetFreeSoundChannel();
            if (channel < 0)
                return false;
            Wave->Channels(channel).LoadFromFile(path);
        }
        Wave->Channels(channel).Play(volume, tempo, balance, false);
        return true;
    });
}

bool TAudioMelvane::StopSounds()
{
    return Guarded([&] {
        if (!Wave)
            return true;
        for (int i = 0; i < Wave->ChannelCount(); ++i)
            Wave->Channels(i).Stop();
        return true;
    });
}
