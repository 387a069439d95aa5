#include "audio/MidiOutput.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include <fluidsynth.h>

#include "audio/AudioOutput.h"
#include "audio/MidiPlay.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"

namespace {

// FluidSynth ends a voice once it falls below hearing; the reverb's tail after the last voice
// is below -110 dB within 50 ms, so a second of it is more than enough.
constexpr int64_t kReverbTailFrames = TAudioOutput::SampleRate;

// A sound font is a RIFF file, whose size field has 32 bits.
constexpr uint64_t kSoundFontMaxSize = (1ull << 32) + 8;

// Whether the open sound font can be read as one: not too large for its format or for the
// memory its samples will take.
bool IsLoadableSoundFont(const TInputFile& file)
{
    return file.Size() <= kSoundFontMaxSize && file.Size() <= AvailableMemory();
}

// The checked sound font, open; nothing when it cannot be read as one (missing, a FIFO, a device,
// too large).
std::optional<TInputFile> OpenSoundFont(const std::string& path)
{
    try {
        std::optional<TInputFile> file = TInputFile::Open(path, kSoundFontMaxSize);
        if (file && IsLoadableSoundFont(*file))
            return file;
    } catch (const Exception&) {
    }
    return std::nullopt;
}

// FluidSynth reads the sound font through these, from the file opened and checked here: it never
// opens a path itself, so nothing put in the font's place meanwhile (a FIFO) can make it wait.
// The name it is given stands for the open file, under a folder no file can be in.
constexpr std::string_view kSoundFontName = "/dev/null/sound-font-";

struct TSoundFontReader {
    const TInputFile* File;
    uint64_t Offset = 0;
};

std::string SoundFontName(const TInputFile& file)
{
    char digits[2 * sizeof(uintptr_t)];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), reinterpret_cast<uintptr_t>(&file), 16).ptr;
    return std::string(kSoundFontName) + std::string(digits, end);
}

void* OpenSoundFontReader(const char* name)
{
    const std::string_view text(name);
    if (!text.starts_with(kSoundFontName))
        return nullptr;
    uintptr_t file = 0;
    const char* digits = text.data() + kSoundFontName.size();
    if (std::from_chars(digits, text.data() + text.size(), file, 16).ec != std::errc())
        return nullptr;
    return new TSoundFontReader{reinterpret_cast<const TInputFile*>(file)};
}

int ReadSoundFont(void* buffer, fluid_long_long_t count, void* handle)
{
    auto& reader = *static_cast<TSoundFontReader*>(handle);
    if (count < 0 || static_cast<uint64_t>(count) > reader.File->Size() - reader.Offset)
        return FLUID_FAILED;
    try {
        const size_t wanted = static_cast<size_t>(count);
        if (reader.File->ReadAt(reader.Offset, static_cast<char*>(buffer), wanted) != wanted)
            return FLUID_FAILED;
    } catch (const Exception&) {
        return FLUID_FAILED;
    }
    reader.Offset += static_cast<uint64_t>(count);
    return FLUID_OK;
}

int SeekSoundFont(void* handle, fluid_long_long_t offset, int origin)
{
    auto& reader = *static_cast<TSoundFontReader*>(handle);
    const auto size = static_cast<fluid_long_long_t>(reader.File->Size());
    const fluid_long_long_t from = origin == SEEK_SET   ? 0
                                   : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(reader.Offset)
                                                        : size;
    if (offset < -from || offset > size - from)
        return FLUID_FAILED;
    reader.Offset = static_cast<uint64_t>(from + offset);
    return FLUID_OK;
}

fluid_long_long_t TellSoundFont(void* handle)
{
    return static_cast<fluid_long_long_t>(static_cast<TSoundFontReader*>(handle)->Offset);
}

int CloseSoundFont(void* handle)
{
    delete static_cast<TSoundFontReader*>(handle);
    return FLUID_OK;
}

class TFluidMidiOutput : public TMidiOutput {
public:
    // Shown as the font's name; nothing stands for a font that could not be opened.
    TFluidMidiOutput(const std::string& name, std::optional<TInputFile> soundFont) : FSoundFont(std::move(soundFont))
    {
        // Only errors are worth the user's terminal.
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        FSettings = new_fluid_settings();
        if (!FSettings)
            throw EMidiError("Le synthétiseur MIDI ne peut pas être créé.");
        fluid_settings_setnum(FSettings, "synth.sample-rate", TAudioOutput::SampleRate);
        fluid_settings_setint(FSettings, "synth.lock-memory", 0);
        // FluidSynth's own default level leaves General MIDI music far below the sounds.
        fluid_settings_setnum(FSettings, "synth.gain", 0.5);
        // Every sample is read with the font: nothing reads the file once the synthesizer is made.
        fluid_settings_setint(FSettings, "synth.dynamic-sample-loading", 0);
        FSynth = new_fluid_synth(FSettings);
        if (!FSynth) {
            delete_fluid_settings(FSettings);
            throw EMidiError("Le synthétiseur MIDI ne peut pas être créé.");
        }
        fluid_sfloader_t* loader = new_fluid_defsfloader(FSettings);
        if (loader) {
            fluid_sfloader_set_callbacks(loader, &OpenSoundFontReader, &ReadSoundFont, &SeekSoundFont,
                                         &TellSoundFont, &CloseSoundFont);
            fluid_synth_add_sfloader(FSynth, loader);  // tried first; the synthesizer owns it
        }
        if (!loader || !FSoundFont || !IsLoadableSoundFont(*FSoundFont) ||
            fluid_synth_sfload(FSynth, SoundFontName(*FSoundFont).c_str(), 1) == FLUID_FAILED) {
            delete_fluid_synth(FSynth);
            delete_fluid_settings(FSettings);
            throw EMidiError("La banque de sons « " + name + " » ne peut pas être chargée.");
        }
    }

    ~TFluidMidiOutput() override
    {
        delete_fluid_synth(FSynth);
        delete_fluid_settings(FSettings);
    }

    void ShortMessage(uint32_t message) override
    {
        FQuietFrames = 0;
        const int channel = message & 0x0F;
        const int data1 = (message >> 8) & 0x7F;
        const int data2 = (message >> 16) & 0x7F;
        switch (message & 0xF0) {
        case 0x80: fluid_synth_noteoff(FSynth, channel, data1); break;
        case 0x90: fluid_synth_noteon(FSynth, channel, data1, data2); break;
        case 0xA0: fluid_synth_key_pressure(FSynth, channel, data1, data2); break;
        case 0xB0: fluid_synth_cc(FSynth, channel, data1, data2); break;
        case 0xC0: fluid_synth_program_change(FSynth, channel, data1); break;
        case 0xD0: fluid_synth_channel_pressure(FSynth, channel, data1); break;
        case 0xE0: fluid_synth_pitch_bend(FSynth, channel, data1 | (data2 << 7)); break;
        default: break;
        }
    }

    void LongMessage(const uint8_t* data, size_t size) override
    {
        FQuietFrames = 0;
        // FluidSynth takes the message without its F0 and F7.
        if (size < 2 || data[0] != 0xF0)
            return;
        const size_t length = data[size - 1] == 0xF7 ? size - 2 : size - 1;
        fluid_synth_sysex(FSynth, reinterpret_cast<const char*>(data + 1), static_cast<int>(length),
                          nullptr, nullptr, nullptr, 0);
    }

    void Reset() override
    {
        FQuietFrames = 0;
        fluid_synth_system_reset(FSynth);
    }

    void Render(float* frames, int count) override
    {
        FScratch.resize(2 * static_cast<size_t>(count));
        fluid_synth_write_float(FSynth, count, FScratch.data(), 0, 2, FScratch.data(), 1, 2);
        for (size_t i = 0; i < FScratch.size(); ++i)
            frames[i] += FScratch[i];
        FQuietFrames = fluid_synth_get_active_voice_count(FSynth) > 0 ? 0 : FQuietFrames + count;
    }

    // Any message may start a sound, so each one restarts the count.
    bool IsSounding() const override { return FQuietFrames < kReverbTailFrames; }

private:
    std::optional<TInputFile> FSoundFont;
    fluid_settings_t* FSettings = nullptr;
    fluid_synth_t* FSynth = nullptr;
    std::vector<float> FScratch;
    int64_t FQuietFrames = kReverbTailFrames;  // rendered since the last voice or message
};

}  // namespace

std::unique_ptr<TMidiOutput> OpenFluidMidiOutput(const std::string& soundFont)
{
    return std::make_unique<TFluidMidiOutput>(soundFont, OpenSoundFont(soundFont));
}

std::unique_ptr<TMidiOutput> OpenFluidMidiOutput(TInputFile soundFont)
{
    const std::string name = soundFont.Path();
    return std::make_unique<TFluidMidiOutput>(name, std::move(soundFont));
}
