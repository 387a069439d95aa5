/*
 * Packs byte strings with the encoder and unpacks them with the decoder, to check round trips,
 * packed sizes, independence from how input is cut, and what damaged input does. Pack and Unpack
 * turn the two streaming interfaces into calls on strings: callbacks supply the packed bytes and
 * gather the output. Random data comes from fixed seeds, so a failing case meets the same bytes on
 * the next run.
 */
#include <random>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/unlha/Lh5Decoder.h"
#include "platform/unlha/Lh5Encoder.h"
#include "tests/platform/ArchiveSamples.h"

namespace {

// Packs the bytes, pushed in pieces of the given size.
std::string Pack(const std::string& bytes, size_t piece)
{
    // The piece size must be above zero, or the loop would not advance. The sizes are compared
    // after Finish, once the output is complete.
    std::string packed;
    TLh5Encoder encoder([&](std::string_view out) { packed.append(out); });
    for (size_t at = 0; at < bytes.size(); at += piece)
        encoder.Write(std::string_view(bytes).substr(at, piece));
    encoder.Finish();
    EXPECT_EQ(encoder.InputSize(), bytes.size());
    EXPECT_EQ(encoder.OutputSize(), packed.size());
    return packed;
}

std::string Unpack(const std::string& packed, size_t originalSize)
{
    size_t at = 0;
    std::string bytes;
    DecodeLh5(
        [&](char* buffer, size_t size) {
            // Hands out at most what is left, and 0 at the end, so a decoder that asks for more
            // meets an end of input and not memory past the string.
            const size_t count = std::min(size, packed.size() - at);
            std::copy_n(packed.data() + at, count, buffer);
            at += count;
            return count;
        },
        packed.size(), originalSize, [&](std::string_view out) { bytes.append(out); });
    return bytes;
}

// Symbol counts that grow like the Fibonacci numbers give a Huffman tree deeper than the
// 16 bits a code may have.
std::string SkewedBytes()
{
    std::vector<char> symbols;
    uint32_t a = 1;
    uint32_t b = 1;
    for (int symbol = 0; symbol < 22; ++symbol) {
        // The counts run 1, 1, 2, 3, 5 up to 17711 for the 22nd symbol, 46367 bytes in all. Coded
        // by these counts alone, the rarest symbols would need 21 bits.
        symbols.insert(symbols.end(), a, static_cast<char>(symbol * 7));
        const uint32_t next = a + b;
        a = b;
        b = next;
    }
    // Left in runs, equal symbols would be packed as long matches and the skewed counts would be
    // lost.
    std::shuffle(symbols.begin(), symbols.end(), std::mt19937(5));
    return std::string(symbols.begin(), symbols.end());
}

std::string Repeated(const std::string& block, int times)
{
    std::string bytes;
    for (int i = 0; i < times; ++i)
        bytes += block;
    return bytes;
}

}  // namespace

TEST(Lh5, PackedBytesComeBackWhole)
{
    // The piece sizes vary so that writes end at different places: 3000, for instance, does not
    // divide the 8192-byte block, whose repeats can be matched only a full window back.
    const struct {
        const char* Kind;
        std::string Bytes;
        size_t Piece;
    } cases[] = {
        {"one byte", "A", 1},
        {"three equal bytes", "aaa", 1},
        {"a run longer than a match", std::string(100000, '\0'), 4096},
        {"text", CompressibleBytes(400000, 11), 65536},
        {"random", RandomBytes(200000, 12), 100000},
        {"matches a whole window back", Repeated(RandomBytes(8192, 13), 5), 3000},
        {"codes that must be cut to 16 bits", SkewedBytes(), 1 << 20},
        {"past the look-ahead buffer", CompressibleBytes(700000, 14) + RandomBytes(300000, 15), 333333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::string packed = Pack(c.Bytes, c.Piece);
        EXPECT_EQ(Unpack(packed, c.Bytes.size()), c.Bytes);
    }
    // A match covers at most 256 bytes, so 100000 zeros take at least 391 of them; under 100 bytes
    // leaves about two bits for each.
    EXPECT_LT(Pack(std::string(100000, '\0'), 100000).size(), 100u);
    EXPECT_LT(Pack(CompressibleBytes(400000, 11), 400000).size(), 400000u / 3);
}

TEST(Lh5, PackingDoesNotDependOnHowTheBytesArrive)
{
    const std::string bytes = CompressibleBytes(300000, 21) + Repeated(RandomBytes(5000, 22), 4);
    const std::string whole = Pack(bytes, bytes.size());
    // Equal output, byte for byte, shows that matches and blocks follow from the data and not from
    // where a Write ends.
    EXPECT_EQ(Pack(bytes, 1), whole);
    EXPECT_EQ(Pack(bytes, 4099), whole);
}

TEST(Lh5, CorruptPackedBytesAreRefusedWithoutHarm)
{
    const std::string bytes = CompressibleBytes(60000, 31);
    const std::string packed = Pack(bytes, bytes.size());

    EXPECT_THROW(Unpack(packed.substr(0, packed.size() / 2), bytes.size()), EReadError);
    EXPECT_THROW(Unpack("", 10), EReadError);
    EXPECT_THROW(Unpack(std::string(8, '\0'), 10), EReadError);  // a block of no symbols

    // Damaged bytes give an error or other bytes of the right size, never more or a crash.
    std::mt19937 random(32);
    for (int i = 0; i < 300; ++i) {
        std::string damaged = packed;
        // Flips one bit among the first 64 bytes, where the first block's symbol count and code
        // tables begin, so the damage can upset the decoding of what follows.
        damaged[random() % 64] ^= static_cast<char>(1 << (random() % 8));
        // Both outcomes pass: the right size or EReadError. Another type of exception would escape
        // and fail the test.
        try {
            EXPECT_EQ(Unpack(damaged, bytes.size()).size(), bytes.size());
        } catch (const EReadError&) {
        }
    }
    for (int i = 0; i < 100; ++i) {
        try {
            EXPECT_EQ(Unpack(RandomBytes(2000, 100 + i), 5000).size(), 5000u);
        } catch (const EReadError&) {
        }
    }
}
