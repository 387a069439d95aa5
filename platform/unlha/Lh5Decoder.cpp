/*
 * Unpacks -lh5- data block by block into a sliding window and passes the result to the sink in
 * pieces of roughly 64 KiB. DecodeLh5 drives the work: a TBitReader pulls bytes from the source,
 * and each block refills three THuffmanTable objects in a fixed order, because the code of the
 * code lengths is needed to read the literal-and-length code. Each symbol then becomes a byte or a
 * copy of earlier output. An error is raised as soon as it is met, when part of the output may
 * already have reached the sink.
 */
#include "platform/unlha/Lh5Decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Errors.h"
#include "platform/unlha/Lh5.h"

namespace {

[[noreturn]] void CorruptData() { throw EReadError("L'archive est endommagée : des données compressées sont illisibles."); }

// Bits, most significant first, from at most `limit` bytes of the source; past them come
// zero bits, and using any of those is an error.
class TBitReader {
public:
    TBitReader(const TLh5Source& source, uint64_t limit) : FSource(source), FLeft(limit), FBytes(1 << 16) {}

    uint32_t Peek(int count)
    {
        // The callers ask for at most 16 bits, so at most 15 are waiting when a byte is added and
        // no unread bit is pushed out of the 64-bit buffer.
        while (FBitCount < count) {
            FBitBuffer = FBitBuffer << 8 | NextByte();
            FBitCount += 8;
        }
        return static_cast<uint32_t>(FBitBuffer >> (FBitCount - count)) & ((1u << count) - 1);
    }

    void Skip(int count)
    {
        Peek(count);
        FBitCount -= count;
        // Padding is last in the buffer, so some of it has been used once fewer bits remain than
        // were padded. After two zero bytes, 16 remaining bits are accepted and 15 are an error.
        // Peek alone may look past the end, which Decode needs when the last code is a short one.
        if (FOverrun * 8 > static_cast<uint64_t>(FBitCount))
            CorruptData();
    }

    uint32_t Get(int count)
    {
        const uint32_t value = Peek(count);
        Skip(count);
        return value;
    }

private:
    uint8_t NextByte()
    {
        // A refill never asks for more than the limit leaves. An empty answer while bytes are
        // still due means a truncated archive, whereas a used-up limit gives padding.
        if (FAt == FHeld) {
            if (FLeft == 0) {
                ++FOverrun;
                return 0;
            }
            FHeld = FSource(reinterpret_cast<char*>(FBytes.data()),
                          static_cast<size_t>(std::min<uint64_t>(FLeft, FBytes.size())));
            if (FHeld == 0)
                throw EReadError("L'archive est tronquée : des données compressées manquent.");
            FLeft -= FHeld;
            FAt = 0;
        }
        return FBytes[FAt++];
    }

    // Held by reference, so the source must outlive the reader.
    const TLh5Source& FSource;
    uint64_t FLeft;
    std::vector<uint8_t> FBytes;
    size_t FHeld = 0;
    size_t FAt = 0;
    uint64_t FBitBuffer = 0;
    int FBitCount = 0;
    uint64_t FOverrun = 0;  // zero bytes given past the packed bytes
};

// A prefix code read by one look-up of as many bits as its longest code.
class THuffmanTable {
public:
    // With no index bits and a length of 0, Decode gives this symbol without using any input.
    void SetSingle(int symbol)
    {
        FBits = 0;
        FSymbols.assign(1, static_cast<uint16_t>(symbol));
        FLengths.assign(static_cast<size_t>(symbol) + 1, 0);
    }

    // The lengths must form a complete code.
    void Build(const uint8_t* lengths, int count)
    {
        uint32_t lengthCount[kLh5MaxCodeLength + 1] = {};
        for (int i = 0; i < count; ++i)
            ++lengthCount[lengths[i]];
        FBits = 0;
        uint32_t kraft = 0;
        for (int length = 1; length <= kLh5MaxCodeLength; ++length) {
            kraft += lengthCount[length] << (kLh5MaxCodeLength - length);
            if (lengthCount[length] != 0)
                FBits = length;
        }
        // A code of length n takes 2^(16-n) of 65536 units. Lengths 1, 2, 2 give 32768 + 16384 +
        // 16384 and pass; a lone length 1 gives half and is refused. An exact sum means that the
        // fills below cover the table once, without gaps or overruns.
        if (kraft != (1u << kLh5MaxCodeLength))
            CorruptData();
        uint32_t next[kLh5MaxCodeLength + 2] = {};
        for (int length = 1; length <= kLh5MaxCodeLength; ++length)
            next[length + 1] = (next[length] + lengthCount[length]) << 1;
        FSymbols.assign(size_t{1} << FBits, 0);
        FLengths.assign(lengths, lengths + count);
        for (int i = 0; i < count; ++i) {
            const int length = lengths[i];
            if (length == 0)
                continue;
            // A short code owns each index that begins with its bits. For lengths 1, 2, 2 the
            // table has four entries: code 0 fills entries 0 and 1, codes 10 and 11 fill entries 2
            // and 3.
            const uint32_t first = next[length]++ << (FBits - length);
            std::fill_n(FSymbols.begin() + first, size_t{1} << (FBits - length), static_cast<uint16_t>(i));
        }
    }

    int Decode(TBitReader& bits) const
    {
        const int symbol = FSymbols[FBits == 0 ? 0 : bits.Peek(FBits)];
        bits.Skip(FLengths[symbol]);
        return symbol;
    }

private:
    int FBits = 0;
    std::vector<uint16_t> FSymbols;
    std::vector<uint8_t> FLengths;
};

// The number of code lengths that follow. 0 stands for a code of one symbol, which comes
// next and is set in the table.
int ReadUsedCount(TBitReader& bits, THuffmanTable& table, int count, int countBits)
{
    const int used = static_cast<int>(bits.Get(countBits));
    if (used == 0) {
        const int symbol = static_cast<int>(bits.Get(countBits));
        // The field can hold values beyond the alphabet: 9 bits reach 511, while the last C symbol
        // is 509.
        if (symbol >= count)
            CorruptData();
        table.SetSingle(symbol);
    } else if (used > count) {
        CorruptData();
    }
    return used;
}

// The lengths of the T or P code: 3 bits each, 7 and more continued by a run of ones.
void ReadTreeLengths(TBitReader& bits, THuffmanTable& table, int count, int countBits, int special)
{
    const int used = ReadUsedCount(bits, table, count, countBits);
    if (used == 0)
        return;
    std::vector<uint8_t> lengths(static_cast<size_t>(count), 0);
    int i = 0;
    while (i < used) {
        int length = static_cast<int>(bits.Get(3));
        if (length == 7) {
            // The bits 111110 start at 7, two more ones raise the length to 9, and the zero ends
            // the run.
            while (bits.Get(1) == 1)
                if (++length > kLh5MaxCodeLength)
                    CorruptData();
        }
        lengths[static_cast<size_t>(i++)] = static_cast<uint8_t>(length);
        // Reached once, after the third T length; P passes -1 and never gets here. The zeros may
        // run past `used`, which just ends the loop.
        if (i == special) {
            const int zeros = static_cast<int>(bits.Get(2));
            if (i + zeros > count)
                CorruptData();
            i += zeros;
        }
    }
    table.Build(lengths.data(), count);
}

void ReadCodeLengths(TBitReader& bits, const THuffmanTable& lengthTable, THuffmanTable& table)
{
    const int used = ReadUsedCount(bits, table, kLh5CodeCount, kLh5CodeCountBits);
    if (used == 0)
        return;
    uint8_t lengths[kLh5CodeCount] = {};
    int i = 0;
    while (i < used) {
        const int symbol = lengthTable.Decode(bits);
        if (symbol > 2) {
            lengths[i++] = static_cast<uint8_t>(symbol - 2);
            continue;
        }
        // Symbol 1 followed by 5 stands for 8 zeros, symbol 2 followed by 5 for 25.
        const int zeros = symbol == 0   ? 1
                          : symbol == 1 ? static_cast<int>(bits.Get(4)) + 3
                                        : static_cast<int>(bits.Get(kLh5CodeCountBits)) + 20;
        if (i + zeros > kLh5CodeCount)
            CorruptData();
        i += zeros;
    }
    table.Build(lengths, kLh5CodeCount);
}

}  // namespace

void DecodeLh5(const TLh5Source& source, uint64_t packedSize, uint64_t originalSize, const TLh5Sink& sink)
{
    constexpr size_t kFlushAt = 1 << 16;
    TBitReader bits(source, packedSize);
    // The bytes made, the last dictionary of them kept in front for the matches.
    std::vector<uint8_t> window(kLh5DictionarySize + kFlushAt + kLh5MaxMatch);
    size_t filled = 0;
    size_t flushed = 0;
    uint64_t made = 0;
    // Hands out the new bytes, then moves the last 8192 to the front so that the longest distance
    // still finds its source. The final call may move overlapping ranges, hence memmove.
    auto flush = [&] {
        sink(std::string_view(reinterpret_cast<const char*>(window.data()) + flushed, filled - flushed));
        if (filled > kLh5DictionarySize) {
            std::memmove(window.data(), window.data() + filled - kLh5DictionarySize, kLh5DictionarySize);
            filled = kLh5DictionarySize;
        }
        flushed = filled;
    };

    THuffmanTable lengthTable;
    THuffmanTable codeTable;
    THuffmanTable positionTable;
    while (made < originalSize) {
        const uint32_t blockSize = bits.Get(16);
        if (blockSize == 0)
            CorruptData();
        ReadTreeLengths(bits, lengthTable, kLh5LengthCount, kLh5LengthCountBits, kLh5LengthSpecial);
        ReadCodeLengths(bits, lengthTable, codeTable);
        ReadTreeLengths(bits, positionTable, kLh5PositionCount, kLh5PositionCountBits, -1);
        // The last block may count more symbols than originalSize needs; those are left unread.
        for (uint32_t n = 0; n < blockSize && made < originalSize; ++n) {
            const int code = codeTable.Decode(bits);
            if (code < 256) {
                window[filled++] = static_cast<uint8_t>(code);
                ++made;
            } else {
                const uint64_t length = static_cast<uint64_t>(code - 256 + kLh5MinMatch);
                const int positionBits = positionTable.Decode(bits);
                // Values 0 and 1 are the distances 1 and 2 with no further bits. Value 4 takes
                // three more: with 010 the distance is 8 + 2 + 1 = 11.
                uint64_t distance = positionBits <= 1 ? static_cast<uint64_t>(positionBits) + 1
                                                      : (1u << (positionBits - 1)) + bits.Get(positionBits - 1) + 1;
                if (distance > made || length > originalSize - made)
                    CorruptData();
                // Copied byte by byte because the ranges may overlap: distance 1 repeats the last
                // byte `length` times.
                for (uint64_t k = 0; k < length; ++k, ++filled)
                    window[filled] = window[filled - distance];
                made += length;
            }
            // Below this mark one more symbol adds at most 256 bytes, which is the spare room at
            // the end of the window.
            if (filled >= kLh5DictionarySize + kFlushAt)
                flush();
        }
    }
    flush();
}
