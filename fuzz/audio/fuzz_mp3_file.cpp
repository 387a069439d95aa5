// MP3 files: finding the first frame and 200 ms of looping playback.
#include "audio/MP3Player.h"
#include "fuzz/audio/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TManualAudioOutput output;
    TMP3Player player(output);
    try {
        player.Play(FuzzFile("fuzz_mp3_file", data, size, ".mp3"));
    } catch (const Exception&) {
        return 0;
    }
    player.SetVolume(100);
    player.SetTempo(static_cast<int32_t>(size % 400));
    player.FadeIn(0);
    output.RenderUntil(200);
    return 0;
}
