#include "platform/unlha/Lh5Decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Errors.h"
#include "platform/unlha/Lh5.h"

namespace {

[[noreturn]] void Corrupt() { throw EReadError("L'archive est endommagée : des données compressées sont illisibles."); }

// Bits, most significant first, from at most `limit` bytes of the source; past them come
// zero bits, and using any of those is an error.
class TBitReader {
public:
    TBitReader(const TLh5Source& source, uint64_t limit) : Source(source), Left(limit), Bytes(1 << 16) {}

    uint32_t Peek(int count)
    {
        while (BitCount < count) {
            BitBuffer = BitBuffer << 8 | NextByte();
            BitCount += 8;
        }
        return static_cast<uint32_t>(BitBuffer >> (BitCount - count)) & ((1u << count) - 1);
    }

    void Skip(int count)
    {
        Peek(count);
        BitCount -= count;
        if (Overrun * 8 > static_cast<uint64_t>(BitCount))
            Corrupt();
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
        if (At == Held) {
            if (Left == 0) {
                ++Overrun;
                return 0;
            }
            Held = Source(reinterpret_cast<char*>(Bytes.data()),
                          static_cast<size_t>(std::min<uint64_t>(Left, Bytes.size())));
            if (Held == 0)
                throw EReadError("L'archive est tronquée : des données compressées manquent.");
            Left -= Held;
            At = 0;
        }
        return Bytes[At++];
    }

    const TLh5Source& Source;
    uint64_t Left;
    std::vector<uint8_t> Bytes;
    size_t Held = 0;
    size_t At = 0;
    uint64_t BitBuffer = 0;
    int BitCount = 0;
    uint64_t Overrun = 0;  // zero bytes given past the packed bytes
};

// A prefix code read by one look-up of as many bits as its longest code.
class THuffmanTable {
public:
    void SetSingle(int symbol)
    {
        Bits = 0;
        Symbols.assign(1, static_cast<uint16_t>(symbol));
        Lengths.assign(static_cast<size_t>(symbol) + 1, 0);
    }

    // The lengths must form a complete code.
    void Build(const uint8_t* lengths, int count)
    {
        uint32_t lengthCount[kLh5MaxCodeLength + 1] = {};
        for (int i = 0; i < count; ++i)
            ++lengthCount[lengths[i]];
        Bits = 0;
        uint32_t kraft = 0;
        for (int length = 1; length <= kLh5MaxCodeLength; ++length) {
            kraft += lengthCount[length] << (kLh5MaxCodeLength - length);
            if (lengthCount[length] != 0)
                Bits = length;
        }
        if (kraft != (1u << kLh5MaxCodeLength))
            Corrupt();
        uint32_t next[kLh5MaxCodeLength + 2] = {};
        for (int length = 1; length <= kLh5MaxCodeLength; ++length)
            next[length + 1] = (next[length] + lengthCount[length]) << 1;
        Symbols.assign(size_t{1} << Bits, 0);
        Lengths.assign(lengths, lengths + count);
        for (int i = 0; i < count; ++i) {
            const int length = lengths[i];
            if (length == 0)
                continue;
            const uint32_t first = next[length]++ << (Bits - length);
            std::fill_n(Symbols.begin() + first, size_t{1} << (Bits - length), static_cast<uint16_t>(i));
        }
    }

    int Decode(TBitReader& bits) const
    {
        const int symbol = Symbols[Bits == 0 ? 0 : bits.Peek(Bits)];
        bits.Skip(Lengths[symbol]);
        return symbol;
    }

private:
    int Bits = 0;
    std::vector<uint16_t> Symbols;
    std::vector<uint8_t> Lengths;
};

// The number of code lengths that follow. 0 stands for a code of one symbol, which comes
// next and is set in the table.
int ReadUsedCount(TBitReader& bits, THuffmanTable& table, int count, int countBits)
{
    const int used = static_cast<int>(bits.Get(countBits));
    if (used == 0) {
        const int symbol = static_cast<int>(bits.Get(countBits));
        if (symbol >= count)
            Corrupt();
        table.SetSingle(symbol);
    } else if (used > count) {
        Corrupt();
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
            while (bits.Get(1) == 1)
                if (++length > kLh5MaxCodeLength)
                    Corrupt();
        }
        lengths[static_cast<size_t>(i++)] = static_cast<uint8_t>(length);
        if (i == special) {
            const int zeros = static_cast<int>(bits.Get(2));
            if (i + zeros > count)
                Corrupt();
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
        const int zeros = symbol == 0   ? 1
                          : symbol == 1 ? static_cast<int>(bits.Get(4)) + 3
                                        : static_cast<int>(bits.Get(kLh5CodeCountBits)) + 20;
        if (i + zeros > kLh5CodeCount)
            Corrupt();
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
            Corrupt();
        ReadTreeLengths(bits, lengthTable, kLh5LengthCount, kLh5LengthCountBits, kLh5LengthSpecial);
        ReadCodeLengths(bits, lengthTable, codeTable);
        ReadTreeLengths(bits, positionTable, kLh5PositionCount, kLh5PositionCountBits, -1);
        for (uint32_t n = 0; n < blockSize && made < originalSize; ++n) {
            const int code = codeTable.Decode(bits);
            if (code < 256) {
                window[filled++] = static_cast<uint8_t>(code);
                ++made;
            } else {
                const uint64_t length = static_cast<uint64_t>(code - 256 + kLh5MinMatch);
                const int positionBits = positionTable.Decode(bits);
                uint64_t distance = positionBits <= 1 ? static_cast<uint64_t>(positionBits) + 1
                                                      : (1u << (positionBits - 1)) + bits.Get(positionBits - 1) + 1;
                if (distance > made || length > originalSize - made)
                    Corrupt();
                for (uint64_t k = 0; k < length; ++k, ++filled)
                    window[filled] = window[filled - distance];
                made += length;
            }
            if (filled >= kLh5DictionarySize + kFlushAt)
                flush();
        }
    }
    flush();
}
