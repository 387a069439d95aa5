#include "TOV_RT/ZlibStream.h"

#include <zlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ZlibStreamTest, Adler32IsZlibsOwnAtEveryLengthAndContinuation)
{
    std::vector<uint8_t> noise(200000);
    uint32_t seed = 7;
    for (uint8_t& byte : noise) {
        seed = seed * 1103515245 + 12345;
        byte = static_cast<uint8_t>(seed >> 23);
    }
    // Every byte at its largest gives the largest sums a round can hold.
    std::vector<uint8_t> full(200000, 0xFF);
    for (const std::vector<uint8_t>* bytes : {&noise, &full})
        for (size_t size : {0, 1, 15, 16, 17, 255, 5552, 16383, 16384, 16400, 65536 + 9, 200000}) {
            SCOPED_TRACE(std::to_string(size) + (bytes == &full ? " bytes of 0xFF" : " bytes of noise"));
            const uint32_t expected = static_cast<uint32_t>(adler32(1, bytes->data(), static_cast<uInt>(size)));
            EXPECT_EQ(Adler32(1, bytes->data(), size), expected);
            // Continued in two parts, as the picture readers do over the palette and the pixels.
            const size_t split = size / 3;
            EXPECT_EQ(Adler32(Adler32(1, bytes->data(), split), bytes->data() + split, size - split), expected);
        }
}

}  // namespace
