#include "TOV_RT/CorviaPng.h"
#include "fuzz/TOV_RT/RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Only a paletted picture with a PLTE chunk has its palette written.
    return FuzzRoundTrip<TCorviaPng>(data, size, [](const Picture& p) {
        return p.BitsPerPixel() == 8 && !p.Palette.empty();
    });
}
