#pragma once
// Compression by the -lh5- method (platform/unlha/Lh5.h). Bytes are pushed in pieces of any
// size; the packed bytes leave through the sink as they are made.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TLh5Encoder {
public:
    using TSink = std::function<void(std::string_view packed)>;

    explicit TLh5Encoder(TSink sink);
    ~TLh5Encoder();
    TLh5Encoder(const TLh5Encoder&) = delete;
    TLh5Encoder& operator=(const TLh5Encoder&) = delete;

    void Write(std::string_view bytes);
    // Codes what is left and hands out the last packed bytes. Nothing may be written after.
    void Finish();

    uint64_t InputSize() const { return FConsumed; }
    uint64_t OutputSize() const { return FProduced + FOut.size(); }
    // The input bytes that the output codes so far; the rest is still being matched.
    uint64_t InputCoded() const { return FCoded; }

private:
    struct TMatch {
        int Length = 0;
        int Distance = 0;
    };

    void Compress(bool final);
    void Slide();
    uint32_t HashAt(size_t index) const;
    void Insert(size_t index);
    TMatch FindMatch(size_t index, int maxLength) const;
    void AddLiteral(uint8_t byte);
    void AddMatch(const TMatch& match);
    void SendBlock();
    void PutBits(int count, uint32_t value);
    void Flush();

    TSink FSink;
    std::vector<uint8_t> FBuffer;  // the window behind Pos and the bytes ahead of it
    size_t FPos = 0;
    size_t FFilled = 0;
    int64_t FBase = 0;           // the input position of Buffer[0]
    std::vector<int64_t> FHead;  // the last input position of each hash, -1 for none
    std::vector<int64_t> FPrev;  // the previous position of the same hash, by position in the window
    TMatch FPending;             // the match found one byte ahead, kept for the next step
    int64_t FPendingAt = -1;

    std::vector<uint16_t> FCodes;  // the block's symbols: literals, and lengths with their distance
    std::vector<uint16_t> FDistances;
    std::vector<uint32_t> FCodeFrequency;
    std::vector<uint32_t> FPositionFrequency;

    std::string FOut;
    uint64_t FBitBuffer = 0;
    int FBitCount = 0;
    uint64_t FConsumed = 0;
    uint64_t FProduced = 0;
    uint64_t FCoded = 0;
    uint64_t FBlockInput = 0;  // the input bytes of the block being gathered
    bool FFinished = false;
};
