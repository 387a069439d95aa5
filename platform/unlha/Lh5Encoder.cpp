/*
 * Packs a stream into -lh5- blocks with a hash-chain match search and Huffman codes made for each
 * block. Write fills the buffer and runs Compress, which turns bytes into literals and matches;
 * these gather in FCodes and FDistances until SendBlock writes the codes and symbols through
 * PutBits. FOut collects the packed bytes and Flush passes them to the sink. FHead, FPrev and
 * FPendingAt hold positions in the whole input, not buffer indexes, so they stay valid when Slide
 * moves the buffer. Finish must be called once at the end, or the last symbols and bits never
 * leave.
 */
#include "platform/unlha/Lh5Encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <queue>

#include "platform/Errors.h"
#include "platform/unlha/Lh5.h"

namespace {

static_assert(std::endian::native == std::endian::little, "match lengths compare words as little-endian");

constexpr int kHashBits = 15;
// Room for new input beside the dictionary. The larger it is, the less often Slide has to move the
// window.
constexpr size_t kLookahead = 1 << 18;
// Bytes kept ahead of the coding position until the input ends: a whole match and the
// lazy look one byte further.
constexpr size_t kKeep = kLh5MaxMatch + kLh5MinMatch + 1;
constexpr int64_t kMaxDistance = kLh5DictionarySize;
// Takes a position modulo the dictionary size to find its slot in FPrev, which works because that
// size is a power of two.
constexpr int64_t kWindowMask = kLh5DictionarySize - 1;
// Search effort: candidates tried per position, a match long enough to stop looking, and
// the length above which the next position is not tried for a longer match.
constexpr int kMaxChain = 32;
constexpr int kNiceLength = 128;
constexpr int kLazyLimit = 16;
// Must stay below 65536, since a block's symbol count is sent in 16 bits.
constexpr size_t kBlockSymbols = 1 << 14;
constexpr size_t kOutputChunk = 1 << 16;

// The symbol of the P code for a distance less one: 0 gives 0, 1 gives 1, 2 and 3 give 2, and 4096
// to 8191 give 13.
int BitLength(uint32_t value) { return value == 0 ? 0 : std::bit_width(value); }

int MatchLength(const uint8_t* a, const uint8_t* b, int maxLength)
{
    int length = 0;
    while (length + 8 <= maxLength) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        // The first byte in memory is the lowest of the word, so the lowest differing bit shows
        // where the bytes part. If five bytes agree, that bit is one of 40 to 47, and dividing by
        // 8 gives 5.
        if (x != y)
            return length + std::countr_zero(x ^ y) / 8;
        length += 8;
    }
    while (length < maxLength && a[length] == b[length])
        ++length;
    return length;
}

// The only symbol in use, 0 when none is; -1 when two or more are.
int SingleSymbol(const uint32_t* frequency, int count)
{
    int found = 0;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (frequency[i] != 0) {
            found = i;
            ++used;
        }
    }
    return used >= 2 ? -1 : found;
}

// Huffman code lengths of at most 16 bits for two or more symbols in use.
void MakeLengths(const uint32_t* frequency, int count, uint8_t* lengths)
{
    struct TNode {
        uint64_t Weight;
        int Left;
        int Right;  // the symbol, for a leaf (Left < 0)
    };
    std::vector<TNode> nodes;
    using TEntry = std::pair<uint64_t, int>;
    // The lightest node comes out first, and equal weights come out in order of node index, so the
    // same frequencies always lead to the same code.
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> queue;
    std::vector<int> used;
    for (int i = 0; i < count; ++i) {
        lengths[i] = 0;
        if (frequency[i] != 0) {
            queue.push({frequency[i], static_cast<int>(nodes.size())});
            nodes.push_back({frequency[i], -1, i});
            used.push_back(i);
        }
    }
    TOV_ASSERT(used.size() >= 2);
    while (queue.size() > 1) {
        const TEntry a = queue.top();
        queue.pop();
        const TEntry b = queue.top();
        queue.pop();
        queue.push({a.first + b.first, static_cast<int>(nodes.size())});
        nodes.push_back({a.first + b.first, a.second, b.second});
    }

    // Leaves per depth, the deep ones held at the limit; then leaves are moved until the
    // lengths form a complete code again (each move lowers the Kraft sum by one unit).
    int lengthCount[kLh5MaxCodeLength + 1] = {};
    // With two or more symbols the root is an inner node, so each leaf lies at depth 1 or more and
    // gets a real code. An explicit stack walks the tree.
    std::vector<std::pair<int, int>> stack = {{queue.top().second, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        if (nodes[node].Left < 0) {
            ++lengthCount[std::min(depth, kLh5MaxCodeLength)];
        } else {
            stack.push_back({nodes[node].Left, depth + 1});
            stack.push_back({nodes[node].Right, depth + 1});
        }
    }
    uint32_t kraft = 0;
    for (int length = 1; length <= kLh5MaxCodeLength; ++length)
        kraft += static_cast<uint32_t>(lengthCount[length]) << (kLh5MaxCodeLength - length);
    // Holding deep leaves at 16 can make the sum exceed 65536, which no prefix code can satisfy.
    while (kraft > (1u << kLh5MaxCodeLength)) {
        int length = kLh5MaxCodeLength - 1;
        while (lengthCount[length] == 0)
            --length;
        TOV_ASSERT(length > 0 && lengthCount[kLh5MaxCodeLength] > 0);
        // A leaf at `length` becomes an inner node with two leaves one level down: itself and one
        // taken from level 16. The number of leaves stays the same. From level 14 the sum changes
        // by -4 + 2 * 2 - 1 = -1.
        --lengthCount[length];
        lengthCount[length + 1] += 2;
        --lengthCount[kLh5MaxCodeLength];
        --kraft;
    }

    // The shortest codes to the most frequent symbols.
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return frequency[a] > frequency[b]; });
    // The counts add up to the number of used symbols, so each gets exactly one length. The stable
    // sort keeps equally frequent symbols in symbol order.
    size_t next = 0;
    for (int length = 1; length <= kLh5MaxCodeLength; ++length)
        for (int i = 0; i < lengthCount[length]; ++i)
            lengths[used[next++]] = static_cast<uint8_t>(length);
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
void MakeCodes(const uint8_t* lengths, int count, uint16_t* codes)
{
    // Must number the codes just as THuffmanTable::Build does, because only the lengths are sent.
    // Lengths 1, 2, 2 give the codes 0, 10 and 11.
    uint32_t lengthCount[kLh5MaxCodeLength + 1] = {};
    for (int i = 0; i < count; ++i)
        ++lengthCount[lengths[i]];
    uint32_t next[kLh5MaxCodeLength + 2] = {};
    for (int length = 1; length <= kLh5MaxCodeLength; ++length)
        next[length + 1] = (next[length] + lengthCount[length]) << 1;
    for (int i = 0; i < count; ++i)
        codes[i] = lengths[i] != 0 ? static_cast<uint16_t>(next[lengths[i]]++) : 0;
}

// The literal-and-length code's lengths as T symbols: a length k as k + 2, and runs of zero
// lengths as symbol 0 (one zero), 1 with 4 bits (3 to 18 zeros) or 2 with 9 bits (20 and
// more). Calls visit(symbol, extraBits, extraValue) for each, in order.
template <typename TVisit> void VisitCodeLengths(const uint8_t* lengths, int count, TVisit visit)
{
    int i = 0;
    while (i < count) {
        const int length = lengths[i++];
        if (length != 0) {
            visit(length + 2, 0, 0);
            continue;
        }
        int run = 1;
        while (i < count && lengths[i] == 0) {
            ++i;
            ++run;
        }
        if (run <= 2) {
            for (int j = 0; j < run; ++j)
                visit(0, 0, 0);
        } else if (run <= 18) {
            visit(1, 4, run - 3);
        } else if (run == 19) {
            // Symbol 1 ends at 18 zeros and symbol 2 starts at 20, so 19 is sent as one zero and
            // then 18, that is 3 + 15.
            visit(0, 0, 0);
            visit(1, 4, 15);
        } else {
            visit(2, kLh5CodeCountBits, run - 20);
        }
    }
}

// Drops the trailing zero lengths, which the reader takes as zero anyway. With two or more symbols
// in use the result is at least 2, so it cannot be confused with the count 0 that announces a
// single symbol.
int UsedCount(const uint8_t* lengths, int count)
{
    while (count > 0 && lengths[count - 1] == 0)
        --count;
    return count;
}

}  // namespace

TLh5Encoder::TLh5Encoder(TSink sink)
    : FSink(std::move(sink)), FBuffer(kLh5DictionarySize + kLookahead), FHead(size_t{1} << kHashBits, -1),
      FPrev(kLh5DictionarySize, -1), FCodeFrequency(kLh5CodeCount), FPositionFrequency(kLh5PositionCount)
{
    FCodes.reserve(kBlockSymbols);
    FDistances.reserve(kBlockSymbols);
}

TLh5Encoder::~TLh5Encoder() = default;

void TLh5Encoder::Write(std::string_view bytes)
{
    TOV_ASSERT(!FFinished);
    while (!bytes.empty()) {
        // Each earlier pass ended in Compress, which leaves at most 260 bytes uncoded. A full
        // buffer therefore has far more than a dictionary behind FPos, as Slide requires, and
        // sliding always makes room.
        if (FFilled == FBuffer.size())
            Slide();
        const size_t count = std::min(bytes.size(), FBuffer.size() - FFilled);
        std::memcpy(FBuffer.data() + FFilled, bytes.data(), count);
        FFilled += count;
        FConsumed += count;
        bytes.remove_prefix(count);
        Compress(false);
    }
}

void TLh5Encoder::Finish()
{
    TOV_ASSERT(!FFinished);
    // Codes the bytes that Compress held back, which can itself send full blocks. The remaining
    // block, the zero bits up to a whole byte and the flush have to follow in this order. Empty
    // input yields no packed bytes and no call of the sink.
    Compress(true);
    if (!FCodes.empty())
        SendBlock();
    if (FBitCount % 8 != 0)
        PutBits(8 - FBitCount % 8, 0);
    Flush();
    FFinished = true;
}

void TLh5Encoder::Slide()
{
    // Keeps the window of one dictionary behind the coding position.
    const size_t shift = FPos - kLh5DictionarySize;
    std::memmove(FBuffer.data(), FBuffer.data() + shift, FFilled - shift);
    // FBase grows by as much as FPos shrinks, so their sum, the position in the input, is
    // unchanged.
    FBase += static_cast<int64_t>(shift);
    FPos -= shift;
    FFilled -= shift;
}

// Needs three readable bytes at index. The top 15 bits of the product pick an entry of FHead;
// different byte triples may share one, so FindMatch compares the bytes themselves.
uint32_t TLh5Encoder::HashAt(size_t index) const
{
    const uint32_t key =
        static_cast<uint32_t>(FBuffer[index]) << 16 | static_cast<uint32_t>(FBuffer[index + 1]) << 8 | FBuffer[index + 2];
    return (key * 2654435761u) >> (32 - kHashBits);
}

// Puts the position at the head of its chain. Its FPrev slot was last used by the position 8192
// earlier, whose link is lost here.
void TLh5Encoder::Insert(size_t index)
{
    const int64_t at = FBase + static_cast<int64_t>(index);
    int64_t& head = FHead[HashAt(index)];
    FPrev[at & kWindowMask] = head;
    head = at;
}

// Walks the chain from the newest position to older ones and keeps the longest match. Only a
// strictly longer one replaces it, so among equal lengths the nearest wins, whose distance takes
// no more bits. Anything under three bytes, as a hash collision may give, is returned as no match.
TLh5Encoder::TMatch TLh5Encoder::FindMatch(size_t index, int maxLength) const
{
    const int64_t at = FBase + static_cast<int64_t>(index);
    const uint8_t* here = FBuffer.data() + index;
    TMatch best;
    int64_t candidate = FHead[HashAt(index)];
    for (int chain = kMaxChain; chain > 0 && candidate >= 0 && at - candidate <= kMaxDistance; --chain) {
        // A position more than a window back has lost its link; none is visited.
        const uint8_t* there = FBuffer.data() + (candidate - FBase);
        // A candidate that differs at best.Length cannot beat the best one, so the full comparison
        // is skipped. The index stays inside the input because the loop has ended once maxLength
        // is reached.
        if (there[best.Length] == here[best.Length] && there[0] == here[0]) {
            const int length = MatchLength(there, here, maxLength);
            if (length > best.Length) {
                best = {length, static_cast<int>(at - candidate)};
                if (length >= maxLength || length >= kNiceLength)
                    break;
            }
        }
        const int64_t previous = FPrev[candidate & kWindowMask];
        // Links must lead to older positions; this keeps the walk from turning back.
        if (previous >= candidate)
            break;
        candidate = previous;
    }
    return best.Length >= kLh5MinMatch ? best : TMatch{};
}

void TLh5Encoder::Compress(bool final)
{
    // While more input may come, both searches below can see a full 256 bytes. The choices
    // therefore do not depend on how the caller cuts the input into pieces.
    const size_t keep = final ? 0 : kKeep;
    while (FFilled - FPos > keep) {
        const size_t available = FFilled - FPos;
        const int maxLength = static_cast<int>(std::min<size_t>(available, kLh5MaxMatch));
        TMatch match;
        // The last step put off this match and already searched here. It may have been kept across
        // a call of Write or a Slide, which is why it is recognised by its input position.
        if (FPendingAt == FBase + static_cast<int64_t>(FPos))
            match = FPending;
        else if (available >= kLh5MinMatch)
            match = FindMatch(FPos, maxLength);
        FPendingAt = -1;
        // Comes after the search, so that a position does not find itself and the candidate
        // exactly 8192 back still has its link.
        if (available >= kLh5MinMatch)
            Insert(FPos);
        // Lazy matching: a longer match one byte on is worth a literal here.
        if (match.Length >= kLh5MinMatch && match.Length < kLazyLimit && available > kLh5MinMatch) {
            const TMatch next = FindMatch(FPos + 1, static_cast<int>(std::min<size_t>(available - 1, kLh5MaxMatch)));
            // With 4 bytes matching here and 6 from the next byte, a literal goes out and the 6
            // are kept as pending. The next step may put them off again in the same way.
            if (next.Length > match.Length) {
                AddLiteral(FBuffer[FPos]);
                ++FPos;
                FPending = next;
                FPendingAt = FBase + static_cast<int64_t>(FPos);
                continue;
            }
        }
        if (match.Length >= kLh5MinMatch) {
            AddMatch(match);
            // The bytes inside the match become candidates for later matches too. The last two
            // bytes of the input are left out, having no three bytes to hash.
            for (size_t i = FPos + 1; i < FPos + match.Length && i + kLh5MinMatch <= FFilled; ++i)
                Insert(i);
            FPos += static_cast<size_t>(match.Length);
        } else {
            AddLiteral(FBuffer[FPos]);
            ++FPos;
        }
    }
}

void TLh5Encoder::AddLiteral(uint8_t byte)
{
    FCodes.push_back(byte);
    ++FCodeFrequency[byte];
    ++FBlockInput;
    if (FCodes.size() == kBlockSymbols)
        SendBlock();
}

void TLh5Encoder::AddMatch(const TMatch& match)
{
    // Length 3 becomes code 256 and length 256 becomes 509, the last C symbol.
    const int code = 256 + match.Length - kLh5MinMatch;
    const uint16_t position = static_cast<uint16_t>(match.Distance - 1);
    FCodes.push_back(static_cast<uint16_t>(code));
    FDistances.push_back(position);
    ++FCodeFrequency[code];
    ++FPositionFrequency[BitLength(position)];
    FBlockInput += static_cast<uint64_t>(match.Length);
    if (FCodes.size() == kBlockSymbols)
        SendBlock();
}

// Writes the gathered block in the order the decoder reads it: symbol count, T, C, P, then the
// symbols. Callers make sure at least one symbol is waiting.
void TLh5Encoder::SendBlock()
{
    // The lengths of T and P are sent as 3 bits each, 7 and more as a run of ones.
    auto putTreeLengths = [this](const uint8_t* lengths, int count, int countBits, int special) {
        const int used = UsedCount(lengths, count);
        PutBits(countBits, static_cast<uint32_t>(used));
        int i = 0;
        while (i < used) {
            const int length = lengths[i++];
            if (length <= 6)
                PutBits(3, static_cast<uint32_t>(length));
            else
                PutBits(length - 3, (1u << (length - 3)) - 2);
            if (i == special) {
                // Two bits can skip at most three zero lengths, so this stops at symbol 6.
                while (i < 6 && i < used && lengths[i] == 0)
                    ++i;
                PutBits(2, static_cast<uint32_t>(i - special));
            }
        }
    };

    uint8_t codeLength[kLh5CodeCount] = {};
    uint16_t codeCode[kLh5CodeCount] = {};
    PutBits(16, static_cast<uint32_t>(FCodes.size()));
    if (const int single = SingleSymbol(FCodeFrequency.data(), kLh5CodeCount); single >= 0) {
        // A lone C symbol needs no code lengths, so T is sent as an unused single symbol 0. Codes
        // of length 0 then make PutBits write nothing for the symbols below.
        PutBits(kLh5LengthCountBits, 0);
        PutBits(kLh5LengthCountBits, 0);
        PutBits(kLh5CodeCountBits, 0);
        PutBits(kLh5CodeCountBits, static_cast<uint32_t>(single));
    } else {
        MakeLengths(FCodeFrequency.data(), kLh5CodeCount, codeLength);
        MakeCodes(codeLength, kLh5CodeCount, codeCode);
        const int used = UsedCount(codeLength, kLh5CodeCount);
        uint32_t lengthFrequency[kLh5LengthCount] = {};
        // The same walk runs twice, first to count the T symbols and then to send them, so both
        // passes must see the same lengths.
        VisitCodeLengths(codeLength, used, [&](int symbol, int, int) { ++lengthFrequency[symbol]; });
        uint8_t lengthLength[kLh5LengthCount] = {};
        uint16_t lengthCode[kLh5LengthCount] = {};
        if (const int lengthSingle = SingleSymbol(lengthFrequency, kLh5LengthCount); lengthSingle >= 0) {
            PutBits(kLh5LengthCountBits, 0);
            PutBits(kLh5LengthCountBits, static_cast<uint32_t>(lengthSingle));
        } else {
            MakeLengths(lengthFrequency, kLh5LengthCount, lengthLength);
            MakeCodes(lengthLength, kLh5LengthCount, lengthCode);
            putTreeLengths(lengthLength, kLh5LengthCount, kLh5LengthCountBits, kLh5LengthSpecial);
        }
        PutBits(kLh5CodeCountBits, static_cast<uint32_t>(used));
        VisitCodeLengths(codeLength, used, [&](int symbol, int extraBits, int extra) {
            PutBits(lengthLength[symbol], lengthCode[symbol]);
            PutBits(extraBits, static_cast<uint32_t>(extra));
        });
    }

    uint8_t positionLength[kLh5PositionCount] = {};
    uint16_t positionCode[kLh5PositionCount] = {};
    // A block of literals alone also comes here, with symbol 0, since the decoder reads a P code
    // in each block.
    if (const int single = SingleSymbol(FPositionFrequency.data(), kLh5PositionCount); single >= 0) {
        PutBits(kLh5PositionCountBits, 0);
        PutBits(kLh5PositionCountBits, static_cast<uint32_t>(single));
    } else {
        MakeLengths(FPositionFrequency.data(), kLh5PositionCount, positionLength);
        MakeCodes(positionLength, kLh5PositionCount, positionCode);
        putTreeLengths(positionLength, kLh5PositionCount, kLh5PositionCountBits, -1);
    }

    size_t distance = 0;
    for (const uint16_t code : FCodes) {
        PutBits(codeLength[code], codeCode[code]);
        if (code < 256)
            continue;
        const uint32_t position = FDistances[distance++];
        // Distance 11 is position 10, binary 1010: the symbol is 4 and the low three bits 010
        // follow. The top bit is implied by the symbol.
        const int bits = BitLength(position);
        PutBits(positionLength[bits], positionCode[bits]);
        if (bits > 1)
            PutBits(bits - 1, position & ((1u << (bits - 1)) - 1));
    }
    // Counted only now, when the block's bits have been put out, so InputCoded leaves out symbols
    // still being gathered.
    FCoded += FBlockInput;
    FBlockInput = 0;
    FCodes.clear();
    FDistances.clear();
    std::fill(FCodeFrequency.begin(), FCodeFrequency.end(), 0);
    std::fill(FPositionFrequency.begin(), FPositionFrequency.end(), 0);
    if (FOut.size() >= kOutputChunk)
        Flush();
}

void TLh5Encoder::PutBits(int count, uint32_t value)
{
    // The value must have no bits above `count`, or it would alter those already waiting. At most
    // 7 bits wait between calls; older ones stay higher in the buffer and are cut off by the cast
    // to char.
    FBitBuffer = FBitBuffer << count | value;
    FBitCount += count;
    while (FBitCount >= 8) {
        FBitCount -= 8;
        FOut += static_cast<char>(FBitBuffer >> FBitCount);
    }
}

void TLh5Encoder::Flush()
{
    if (FOut.empty())
        return;
    FProduced += FOut.size();
    FSink(FOut);
    FOut.clear();
}
