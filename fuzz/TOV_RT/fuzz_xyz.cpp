/*
 * Feeds each input through FuzzRoundTrip as a TCorviaXyz, accepting every picture.
 */
#include "TOV_RT/CorviaXyz.h"
#include "fuzz/TOV_RT/RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTrip<TCorviaXyz>(data, size, [](const Picture&) { return true; });
}
