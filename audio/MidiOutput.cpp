#include "audio/MidiOutput.h"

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

// FluidSynth opens the sound font itself, and would wait for ever on a FIFO put in its place.
bool IsSoundFontFile(const std::string& path)
{
    try {
        return TInputFile::Open(path).has_value();
    } catch (const Exception&) {
        return false;
    }
}

class TFluidMidiOutput : public TMidiOutput {
public:
    explicit TFluidMidiOutput(const std::string& soundFont)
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
        FSynth = new_fluid_synth(FSettings);
        if (!FSynth) {
            delete_fluid_settings(FSettings);
            throw EMidiError("Le synthétiseur MIDI ne peut pas être créé.");
        }
        if (!IsSoundFontFile(soundFont) || fluid_synth_sfload(FSynth, soundFont.c_str(), 1) == FLUID_FAILED) {
            delete_fluid_synth(FSynth);
            delete_fluid_settings(FSettings);
            throw EMidiError("La banque de sons « " + soundFont + " » ne peut pas être chargée.");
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
    fluid_settings_t* FSettings = nullptr;
    fluid_synth_t* FSynth = nullptr;
    std::vector<float> FScratch;
    int64_t FQuietFrames = kReverbTailFrames;  // rendered since the last voice or message
};

}  // namespace

std::unique_ptr<TMidiOutput> OpenFluidMidiOutput(const std::string& soundFont)
{
    return std::make_unique<TFluidMidiOutput>(soundFont);
}
