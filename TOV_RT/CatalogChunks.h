#pragma once
// What the record and list units of the framework share: the walk over a stored record's
// chunks that reading, checking and saving untouched records use, the window a stored record is
// read in, and the run that gathers a save's small chunks.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TOV_RT/StreamUtils.h"

// Hands every chunk up to the id 0 to Visit with its id, the start of its data and its size;
// the stream then moves past the chunk, whatever Visit read, and ends past the id 0.
template <class TVisit>
void ForEachStoredChunk(TMemoryStream& stream, const TVisit& visit)
{
    for (;;) {
        // Most chunks have an id and a size below 128, a byte each: read without the general loop.
        const auto* header = reinterpret_cast<const uint8_t*>(stream.Bytes().data()) + stream.Position();
        const size_t left = stream.Remaining();
        int32_t id;
        int32_t size;
        if (left >= 2 && header[0] < 0x80 && header[1] < 0x80) {
            id = header[0];
            if (id == 0) {
                stream.Skip(1);
                return;
            }
            stream.Skip(2);
            size = CheckedStreamLength(stream, header[1], 1);
        } else {
            id = ReadInteger(stream);
            if (id == 0)
                return;
            size = ReadLength(stream);
        }
        const size_t start = stream.Position();
        visit(id, start, size);
        stream.SetPosition(start + size);
    }
}

// A float chunk's 8 bytes, the lowest first.
inline double ReadStoredFloat(TMemoryStream& stream)
{
    uint8_t bytes[8];
    stream.Read(bytes, 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

// Where a stream reads for a while: a stored record's decode, which may reach other stored
// records of the same source, or a block checked alone.
class TSourceWindow {
public:
    TSourceWindow(TMemoryStream& source, size_t position, size_t end)
        : FSource(source), FPosition(source.Position()), FEnd(source.End())
    {
        FSource.SetWindow(position, end);
    }
    ~TSourceWindow() { FSource.SetWindow(FPosition, FEnd); }
    TSourceWindow(const TSourceWindow&) = delete;
    TSourceWindow& operator=(const TSourceWindow&) = delete;

private:
    TMemoryStream& FSource;
    size_t FPosition;
    size_t FEnd;
};

// The chunks of a record that fit a small buffer, and its end byte, gathered so that a
// record's run of them reaches the stream in one write.
class TChunkRun {
public:
    // The largest block, and string, gathered; larger ones go straight to the stream.
    static constexpr size_t kLargest = 32;
    static constexpr size_t kLargestString = 160;
    // The most bytes Room gives at once.
    static constexpr size_t kRoom = 256;

    explicit TChunkRun(TMemoryStream& stream) : FStream(stream) {}

    // Where the next byte goes.
    uint8_t* At() { return FBytes + FUsed; }
    // At, the writer's own position (kept out of the run while it writes, so that the
    // compiler holds it in a register), or the start after a flush: room for Count bytes (at
    // most kRoom).
    uint8_t* Room(uint8_t* at, size_t count)
    {
        if (static_cast<size_t>(FBytes + sizeof(FBytes) - at) >= count)
            return at;
        Used(at);
        Flush();
        return FBytes;
    }
    // The bytes gathered end at At.
    void Used(const uint8_t* at) { FUsed = static_cast<size_t>(at - FBytes); }
    void Flush()
    {
        FStream.Write(FBytes, FUsed);
        FUsed = 0;
    }
    // A chunk whose data is gathered, as BeginChunk and EndChunk write one in a stream:
    // BeginChunk answers where the data starts, in the bytes of the stream and the run.
    size_t BeginChunk(int32_t id)
    {
        uint8_t* at = Room(At(), 6);
        at += PutInteger(at, id);
        *at++ = 0;
        Used(at);
        return FStream.Position() + FUsed;
    }
    void EndChunk(size_t dataStart)
    {
        const size_t size = FStream.Position() + FUsed - dataStart;
        if (dataStart > FStream.Position() && size < 0x80) {
            FBytes[dataStart - FStream.Position() - 1] = static_cast<uint8_t>(size);
            return;
        }
        Flush();
        ::EndChunk(FStream, dataStart);
    }
    // The stream, for a chunk written straight into it after those gathered.
    TMemoryStream& Stream()
    {
        Flush();
        return FStream;
    }

private:
    TMemoryStream& FStream;
    uint8_t FBytes[kRoom];
    size_t FUsed = 0;
};
