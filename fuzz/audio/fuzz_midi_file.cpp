// MIDI songs: reading, merging and a second of playback.
#include "audio/MidiPlay.h"
#include "fuzz/audio/FuzzFile.h"

namespace {

// Drops every message and leaves the render buffer untouched, so a run needs no synthesiser.
class TSilentMidiOutput : public TMidiOutput {
    void ShortMessage(uint32_t) override {}
    void LongMessage(const uint8_t*, size_t) override {}
    void Reset() override {}
    void Render(float*, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TManualAudioOutput output;
    TMidiPlayer player(output, std::make_unique<TSilentMidiOutput>());
    try {
        player.Open(FuzzFile("fuzz_midi_file", data, size, ".mid"));
    } catch (const EInvalidMidiFile&) {
        // A rejected file is a normal outcome and ends the run.
        return 0;
    }
    player.Play();
    // The tempo follows the input's length: 450 bytes give 150, 300 bytes give 0.
    player.SetTempo(size % 300);
    output.RenderUntil(1000);
    return 0;
}
