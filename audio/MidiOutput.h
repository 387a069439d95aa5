#pragma once
// Where the MIDI player sends its messages: a synthesizer rendered into the mix. The
// FluidSynth synthesizer with a General MIDI sound font is the real one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TInputFile;

class TMidiOutput {
public:
    virtual ~TMidiOutput() = default;
    // A channel message: status in bits 0-7, first data byte in bits 8-15, second in 16-23.
    virtual void ShortMessage(uint32_t message) = 0;
    // A system-exclusive message, from its F0 to its F7.
    virtual void LongMessage(const uint8_t* data, size_t size) = 0;
    // Silences every channel and returns the synthesizer to its power-on state.
    virtual void Reset() = 0;
    // Adds Count stereo frames at the output's rate into Frames.
    virtual void Render(float* frames, int count) = 0;
    // Whether rendering may still add sound (notes, their release, the reverb's tail); an
    // output that cannot tell answers true.
    virtual bool IsSounding() const { return true; }
};

// The sound font used when the settings name none.
inline constexpr const char* DefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// A FluidSynth synthesizer with the given sound font; raises EMidiError when it cannot be made.
std::unique_ptr<TMidiOutput> OpenFluidMidiOutput(const std::string& soundFont);
// The same with the sound font already open and checked: the synthesizer reads that file, never
// its path, so whatever takes the path's place meanwhile is not read.
std::unique_ptr<TMidiOutput> OpenFluidMidiOutput(TInputFile soundFont);
