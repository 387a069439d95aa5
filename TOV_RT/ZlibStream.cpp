#include "TOV_RT/ZlibStream.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size)
{
    constexpr uint64_t kBase = 65521;
    // The most bytes whose sums stay within 32 bits before they are reduced.
    constexpr size_t kBlock = 5552;
    uint64_t a = adler & 0xFFFF;
    uint64_t b = adler >> 16;
#if defined(__SSE2__)
    // Sixteen bytes at a time. Over a block B gains, besides its length times A, each byte
    // once for every byte from it to the block's end: 16 times the sums of the chunks before
    // each chunk, plus each byte weighted 16 down to 1 by its place in its chunk.
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (size >= 16) {
        const size_t chunks = std::min(size, kBlock) / 16;
        __m128i sums = zero, earlierSums = zero, weighted = zero;
        for (size_t k = 0; k < chunks; ++k, data += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
            earlierSums = _mm_add_epi32(earlierSums, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), firstWeights));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lastWeights));
        }
        alignas(16) uint32_t lanes[3][4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), sums);
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), earlierSums);
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
        uint64_t total[3] = {};
        for (int i = 0; i < 3; ++i)
            for (uint32_t lane : lanes[i])
                total[i] += lane;
        b = (b + chunks * 16 * a + 16 * total[1] + total[2]) % kBase;
        a = (a + total[0]) % kBase;
        size -= chunks * 16;
    }
#endif
    // The last bytes, or all of them where the machine has no SSE2.
    while (size > 0) {
        const size_t n = std::min(size, kBlock);
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= kBase;
        b %= kBase;
        data += n;
        size -= n;
    }
    return static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(a);
}
