// WAV files, PCM and Microsoft ADPCM: reading and 100 ms of playback.
#include "audio/WavePlayer.h"
#include "fuzz/audio/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TManualAudioOutput output;
    TWavePlayer player(output);
    TWaveBuffer& music = player.MusicBuffer();
    try {
        music.LoadFromFile(FuzzFile("fuzz_wave_file", data, size, ".wav"));
    } catch (const Exception&) {
        return 0;
    }
    music.Play(100, static_cast<int32_t>(size % 10001), 50, true);
    output.RenderUntil(100);
    return 0;
}
