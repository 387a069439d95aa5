#include "audio/MidiOutput.h"

#include <vector>

#include <fluidsynth.h>

#include "audio/AudioOutput.h"
#include "audio/MidiPlay.h"

namespace {

class TFluidMidiOutput : public TMidiOutput {
public:
    explicit TFluidMidiOutput(const std::string& soundFont)
    {
        // Only errors are worth the user's terminal.
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        Settings = new_fluid_settings();
        if (!Settings)
            throw EMidiError("Le synthétiseur MIDI ne peut pas être créé.");
        fluid_settings_setnum(Settings, "synth.sample-rate", TAudioOutput::SampleRate);
        fluid_settings_setint(Settings, "synth.lock-memory", 0);
        // FluidSynth's own default level leaves General MIDI music far below the sounds.
        fluid_settings_setnum(Settings, "synth.gain", 0.5);
        Synth = new_fluid_synth(Settings);
        if (!Synth) {
            delete_fluid_settings(Settings);
            throw EMidiError("Le synthétiseur MIDI ne peut pas être créé.");
        }
        if (fluid_synth_sfload(Synth, soundFont.c_str(), 1) == FLUID_FAILED) {
            delete_fluid_synth(Synth);
            delete_fluid_settings(Settings);
            throw EMidiError("La banque de sons « " + soundFont + " » ne peut pas être chargée.");
        }
    }

    ~TFluidMidiOutput() override
    {
        delete_fluid_synth(Synth);
        delete_fluid_settings(Settings);
    }

    void ShortMessage(uint32_t message) override
    {
        const int channel = message & 0x0F;
        const int data1 = (message >> 8) & 0x7F;
        const int data2 = (message >> 16) & 0x7F;
        switch (message & 0xF0) {
        case 0x80: fluid_synth_noteoff(Synth, channel, data1); break;
        case 0x90: fluid_synth_noteon(Synth, channel, data1, data2); break;
        case 0xA0: fluid_synth_key_pressure(Synth, channel, data1, data2); break;
        case 0xB0: fluid_synth_cc(Synth, channel, data1, data2); break;
        case 0xC0: fluid_synth_program_change(Synth, channel, data1); break;
        case 0xD0: fluid_synth_channel_pressure(Synth, channel, data1); break;
        case 0xE0: fluid_synth_pitch_bend(Synth, channel, data1 | (data2 << 7)); break;
        default: break;
        }
    }

    void LongMessage(const uint8_t* data, size_t size) override
    {
        // FluidSynth takes the message without its F0 and F7.
        if (size < 2 || data[0] != 0xF0)
            return;
        const size_t length = data[size - 1] == 0xF7 ? size - 2 : size - 1;
        fluid_synth_sysex(Synth, reinterpret_cast<const char*>(data + 1), static_cast<int>(length),
                          nullptr, nullptr, nullptr, 0);
    }

    void Reset() override { fluid_synth_system_reset(Synth); }

    void Render(float* frames, int count) override
    {
        Scratch.resize(2 * static_cast<size_t>(count));
        fluid_synth_write_float(Synth, count, Scratch.data(), 0, 2, Scratch.data(), 1, 2);
        for (size_t i = 0; i < Scratch.size(); ++i)
            frames[i] += Scratch[i];
    }

private:
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    std::vector<float> Scratch;
};

}  // namespace

std::unique_ptr<TMidiOutput> OpenFluidMidiOutput(const std::string& soundFont)
{
    return std::make_unique<TFluidMidiOutput>(soundFont);
}
