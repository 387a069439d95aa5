/*
 * Feeds each input through FuzzRoundTrip as a Picture, accepting every picture.
 */
#include "TOV_RT/Picture.h"
#include "fuzz/TOV_RT/RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTrip<Picture>(data, size, [](const Picture&) { return true; });
}
